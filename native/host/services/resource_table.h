#pragma once
// Things a service keeps for a page between calls (prepared requests, response bodies,
// connections), each under a number and belonging to the window that made it. A window sees
// only its own: another window's id reads as unknown.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace host::services {

// The calling window, compared by identity only.
using ResourceOwner = const void*;

// Ids of one service, shared by its tables, never reused while it runs.
class ResourceIds {
 public:
  uint32_t next() { return next_++; }

 private:
  uint32_t next_ = 1;
};

template <class T>
class ResourceTable {
 public:
  void insert(uint32_t id, ResourceOwner owner, T value) {
    entries_.insert_or_assign(id, Entry{owner, std::move(value)});
  }

  // Null when the id is unknown or belongs to another window.
  T* find(uint32_t id, ResourceOwner owner) {
    auto it = entries_.find(id);
    return it == entries_.end() || it->second.owner != owner ? nullptr : &it->second.value;
  }

  // Whatever the owner: for the service's own callbacks.
  T* find_any(uint32_t id) {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second.value;
  }

  std::optional<T> take(uint32_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return std::nullopt;
    std::optional<T> value(std::move(it->second.value));
    entries_.erase(it);
    return value;
  }

  std::vector<std::pair<uint32_t, T>> take_owned_by(ResourceOwner owner) {
    std::vector<std::pair<uint32_t, T>> out;
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.owner == owner) {
        out.emplace_back(it->first, std::move(it->second.value));
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
    return out;
  }

  std::vector<std::pair<uint32_t, T>> take_all() {
    std::vector<std::pair<uint32_t, T>> out;
    for (auto& [id, entry] : entries_) out.emplace_back(id, std::move(entry.value));
    entries_.clear();
    return out;
  }

  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    ResourceOwner owner;
    T value;
  };
  std::map<uint32_t, Entry> entries_;
};

}  // namespace host::services
