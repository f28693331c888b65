#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace frontend {

/// A map that remembers use order. Pointers from find() and insert() stay valid until the
/// next trim(), so a frame can collect entries first and let the cache shrink at its end.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  /// The entry for `key`, marked most recently used; null when absent.
  Value* find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }
  /// Adds (or replaces) the entry for `key` as the most recently used.
  Value& insert(const Key& key, Value value) {
    if (auto it = index_.find(key); it != index_.end()) {
      order_.erase(it->second);
      index_.erase(it);
    }
    order_.emplace_front(key, std::move(value));
    index_.emplace(key, order_.begin());
    return order_.front().second;
  }
  /// Drops least recently used entries until at most `capacity` remain.
  void trim(std::size_t capacity) {
    while (order_.size() > capacity) {
      index_.erase(order_.back().first);
      order_.pop_back();
    }
  }
  void clear() {
    index_.clear();
    order_.clear();
  }
  std::size_t size() const { return order_.size(); }

 private:
  using Entry = std::pair<Key, Value>;
  std::list<Entry> order_;
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace frontend
