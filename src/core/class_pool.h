#pragma once
// Free lists of plain objects that are made and dropped at a high rate (the emoji text items).
// Objects are shared references, as the game holds them: one recycled twice is listed once,
// and one that is dropped without being recycled is simply freed. Main thread only.
#include <any>
#include <deque>
#include <memory>
#include <type_traits>

class ClassPooledObject {
 public:
  virtual ~ClassPooledObject() = default;

  // Runs each time the object is handed out, with the argument given to Get.
  virtual void OnGet(const std::any& arg) { (void)arg; }
  // Runs each time the object is taken back.
  virtual void OnRecycle() {}

  // Set while the object sits in a free list.
  bool isRecycled = false;
  // Set when the pool had to create the object rather than reuse one.
  bool isFresh = false;
};

template <class T>
class ClassPooledManager {
  static_assert(std::is_base_of_v<ClassPooledObject, T>, "pooled classes derive from ClassPooledObject");

 public:
  // The longest-waiting free object, or a new one when none is free.
  static std::shared_ptr<T> Get(const std::any& arg = {}) {
    auto& list = FreeList();
    std::shared_ptr<T> obj;
    if (list.empty()) {
      obj = std::make_shared<T>();
      obj->isFresh = true;
    } else {
      obj = std::move(list.front());
      list.pop_front();
    }
    obj->OnGet(arg);
    obj->isRecycled = false;
    return obj;
  }

  static void Recycle(const std::shared_ptr<T>& obj) {
    if (!obj || obj->isRecycled) return;
    obj->OnRecycle();
    obj->isRecycled = true;
    FreeList().push_back(obj);
  }

  static size_t FreeCount() { return FreeList().size(); }

 private:
  static std::deque<std::shared_ptr<T>>& FreeList() {
    static std::deque<std::shared_ptr<T>> list;
    return list;
  }
};
