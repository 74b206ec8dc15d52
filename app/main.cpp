#include <cstdio>

#include "engine/log.h"

int main() {
  engine::Debug::Log("client: skeleton");
  return 0;
}
