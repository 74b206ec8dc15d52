#pragma once
// A doubly linked list with a map from element to node: the resource manager's
// least-recently-released list (head = most recently released). Nodes come from the object
// manager's class pool of their type (500) and go back to it when removed. Main thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "assets/object_manager.h"

namespace Trelm::AssetFramework {

template <class T>
class DoubleLinkedListNode {
 public:
  DoubleLinkedListNode* prev = nullptr;
  // Each node owns the rest of the chain after it.
  std::shared_ptr<DoubleLinkedListNode> next;
  T t{};
};

template <class T>
class DoubleLinedList {
 public:
  using Node = DoubleLinkedListNode<T>;
  static constexpr int32_t kNodePoolSize = 500;

  DoubleLinedList() : m_DoubleLinkNodePool(ObjectManager::Instance().GetOrCreatClassPool<Node>(kNodePoolSize)) {}
  ~DoubleLinedList() {
    while (Tail) RemoveNode(Tail);
  }
  DoubleLinedList(const DoubleLinedList&) = delete;
  DoubleLinedList& operator=(const DoubleLinedList&) = delete;

  Node* Head() const { return m_Head.get(); }
  Node* Tail = nullptr;
  int32_t Count() const { return m_Count; }

  Node* AddToHeader(const T& t) {
    auto node = m_DoubleLinkNodePool.Spawn(true);
    node->t = t;
    return AddToHeader(std::move(node));
  }
  Node* AddToHeader(std::shared_ptr<Node> node) {
    if (!node) return nullptr;
    Node* raw = node.get();
    raw->prev = nullptr;
    raw->next = std::move(m_Head);
    if (raw->next)
      raw->next->prev = raw;
    else
      Tail = raw;
    m_Head = std::move(node);
    ++m_Count;
    return raw;
  }

  Node* AddToTail(const T& t) {
    auto node = m_DoubleLinkNodePool.Spawn(true);
    node->t = t;
    return AddToTail(std::move(node));
  }
  Node* AddToTail(std::shared_ptr<Node> node) {
    if (!node) return nullptr;
    if (!Tail) return AddToHeader(std::move(node));
    Node* raw = node.get();
    raw->next.reset();
    raw->prev = Tail;
    Tail->next = std::move(node);
    Tail = raw;
    ++m_Count;
    return raw;
  }

  // Unlinks the node and returns it to the pool.
  void RemoveNode(Node* node) {
    auto owned = Unlink(node);
    if (!owned) return;
    owned->t = T{};
    m_DoubleLinkNodePool.Recycle(std::move(owned));
  }

  void MoveToHead(Node* node) {
    if (!node || node == m_Head.get()) return;
    AddToHeader(Unlink(node));
  }

 private:
  std::shared_ptr<Node> Unlink(Node* node) {
    if (!node) return nullptr;
    std::shared_ptr<Node>& owner = node->prev ? node->prev->next : m_Head;
    if (owner.get() != node) return nullptr;  // not in this list
    std::shared_ptr<Node> self = std::move(owner);
    owner = std::move(node->next);
    if (owner)
      owner->prev = node->prev;
    else
      Tail = node->prev;
    node->prev = nullptr;
    --m_Count;
    return self;
  }

  std::shared_ptr<Node> m_Head;
  int32_t m_Count = 0;
  ClassObjectPool<Node>& m_DoubleLinkNodePool;
};

template <class T>
class CMapList {
 public:
  using Node = DoubleLinkedListNode<T>;

  CMapList() = default;
  ~CMapList() { Clear(); }
  CMapList(const CMapList&) = delete;
  CMapList& operator=(const CMapList&) = delete;

  // Moves t to the head when present, else adds it there.
  void InsertToHead(const T& t) {
    if (auto it = m_FindMap.find(t); it != m_FindMap.end()) {
      m_DLink.MoveToHead(it->second);
      return;
    }
    m_FindMap.emplace(t, m_DLink.AddToHeader(t));
  }
  // Removes the tail.
  void Pop() {
    if (m_DLink.Tail) Remove(m_DLink.Tail->t);
  }
  void Remove(const T& t) {
    auto it = m_FindMap.find(t);
    if (it == m_FindMap.end()) return;
    Node* node = it->second;
    m_FindMap.erase(it);
    m_DLink.RemoveNode(node);
  }
  // The tail's element, or an empty one.
  T Back() const { return m_DLink.Tail ? m_DLink.Tail->t : T{}; }
  int32_t Size() const { return static_cast<int32_t>(m_FindMap.size()); }
  bool Find(const T& t) const { return m_FindMap.count(t) != 0; }
  // Moves a present t to the head; false when absent.
  bool Reflesh(const T& t) {
    auto it = m_FindMap.find(t);
    if (it == m_FindMap.end()) return false;
    m_DLink.MoveToHead(it->second);
    return true;
  }
  // Removes from the tail until empty.
  void Clear() {
    while (m_DLink.Tail) Remove(m_DLink.Tail->t);
  }

 private:
  DoubleLinedList<T> m_DLink;
  std::unordered_map<T, Node*> m_FindMap;
};

}  // namespace Trelm::AssetFramework
