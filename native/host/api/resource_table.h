#pragma once
// Things the host made for a page and handed back as numeric ids (images for now), until the page
// closes them.

#include <cstdint>
#include <map>
#include <optional>
#include <variant>

#include "host/api/image.h"

namespace host {

using Resource = std::variant<Image>;

class ResourceTable {
 public:
  uint64_t add(Resource resource) {
    uint64_t id = next_id_++;
    resources_.emplace(id, std::move(resource));
    return id;
  }
  const Resource* get(uint64_t id) const {
    auto it = resources_.find(id);
    return it == resources_.end() ? nullptr : &it->second;
  }
  const Image* image(uint64_t id) const {
    const Resource* r = get(id);
    return r ? std::get_if<Image>(r) : nullptr;
  }
  bool close(uint64_t id) { return resources_.erase(id) > 0; }

 private:
  uint64_t next_id_ = 1;
  std::map<uint64_t, Resource> resources_;
};

}  // namespace host
