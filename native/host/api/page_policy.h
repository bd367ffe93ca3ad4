#pragma once
// The Content-Security-Policy value sent with an HTML page: the configured policy with the page's
// policy hashes added to the sources of the directive each hash belongs to.

#include <string>
#include <string_view>
#include <vector>

#include "host/api/page_source.h"

namespace host {

// Script hashes go to "script-src", style hashes to "style-src". When that directive is absent it
// is added after "default-src" with the default sources ('self' when there are none), so loading
// rules stay as they were and only the listed inline blocks are allowed besides. A directive that
// already allows every inline block with 'unsafe-inline' gets no hashes, since a hash would turn
// that permission off. An empty policy stays empty: no policy is sent.
std::string page_policy_header(std::string_view policy, const std::vector<PolicyHash>& hashes);

}  // namespace host
