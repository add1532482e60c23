#pragma once

#include "platform/base/LinkGuard.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ff {

// One element of a parsed XmlDocument. A value type: copies are cheap and
// keep the document alive, so an element never dangles.
class XmlElement {
public:
    // Return true to go on, false to stop.
    using Visitor = std::function<bool(const XmlElement&)>;

    XmlElement() = default;

    bool IsEmpty() const { return _node == nullptr; }
    std::string Name() const;
    std::optional<std::string> Attribute(std::string_view name) const;
    // The element's own character data (text and CDATA children, joined).
    std::string Text() const;
    // Child elements only, in order.
    std::vector<XmlElement> Children() const;
    // Descendants (not this element) named `name`, or all when `name` is
    // empty, in document order. Returns false when the visitor stopped it.
    bool ForEachDescendant(std::string_view name, const Visitor& visit) const;

private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<const void> owner, void* node) : _owner(std::move(owner)), _node(node) {}

    std::shared_ptr<const void> _owner;
    void* _node = nullptr;
};

} // namespace ff
