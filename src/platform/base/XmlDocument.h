#pragma once

#include "platform/base/LinkGuard.h"

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/XmlElement.h"

namespace ff {

// A parsed XML text. The predefined entities and character references are
// resolved; an unknown entity reference is kept as written.
class XmlDocument {
public:
    XmlDocument() = default;

    // Never throws; check ok(). On failure error() says where and why,
    // e.g. "line 3, column 7: start-end tags mismatch".
    static XmlDocument Parse(std::string_view text);

    bool ok() const { return _impl != nullptr; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return _error; }

    // The document element; empty when parsing failed.
    XmlElement Root() const;

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;
    std::string _error;
};

} // namespace ff
