/*
 * Reads pugixml nodes through the untyped pointer an XmlElement carries. Elements handed out share
 * the same owner, which keeps the tree alive. An empty element has an empty name and text, no
 * attributes and no children, and its descendant walk returns true at once.
 */
#include "platform/base/XmlElement.h"

#include <pugixml.hpp>

namespace ff {

namespace {

pugi::xml_node Node(void* node) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node));
}

} // namespace

std::string XmlElement::Name() const {
    return _node ? Node(_node).name() : "";
}

std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
    if (!_node) return std::nullopt;
    // An attribute written with an empty value gives an empty string; nullopt means it is absent.
    for (const pugi::xml_attribute& a : Node(_node).attributes())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

std::string XmlElement::Text() const {
    std::string out;
    if (!_node) return out;
    for (const pugi::xml_node& child : Node(_node).children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
    return out;
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> out;
    if (!_node) return out;
    for (const pugi::xml_node& child : Node(_node).children())
        if (child.type() == pugi::node_element) out.push_back(XmlElement(_owner, child.internal_object()));
    return out;
}

bool XmlElement::ForEachDescendant(std::string_view name, const Visitor& visit) const {
    if (!_node) return true;
    const pugi::xml_node top = Node(_node);
    // Iterative pre-order walk: deep content cannot exhaust the stack.
    pugi::xml_node at = top.first_child();
    while (at && at != top) {
        if (at.type() == pugi::node_element && (name.empty() || name == at.name()))
            if (!visit(XmlElement(_owner, at.internal_object()))) return false;
        if (at.first_child()) {
            at = at.first_child();
            continue;
        }
        // Climb until a node has a sibling left. Reaching `top` means the subtree is done; without
        // that check the walk would run on into the siblings of `top`.
        while (at != top && !at.next_sibling())
            at = at.parent();
        if (at != top) at = at.next_sibling();
    }
    return true;
}

} // namespace ff
