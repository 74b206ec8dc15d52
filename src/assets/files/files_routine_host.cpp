/*
 * Init exempts the component's game object from destruction when scenes change.
 */
#include "assets/files/files_routine_host.h"

void FilesRoutineHost::Init() { engine::Object::DontDestroyOnLoad(gameObject()); }
