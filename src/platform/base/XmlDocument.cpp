/*
 * Parses XML with pugixml into a shared Impl. The root element holds the same pointer, so the tree
 * outlives the XmlDocument. A failed parse leaves the Impl null and fills the error text.
 */
#include "platform/base/XmlDocument.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>

namespace ff {

struct XmlDocument::Impl {
    pugi::xml_document document;
};

XmlDocument XmlDocument::Parse(std::string_view text) {
    XmlDocument out;
    try {
        auto impl = std::make_shared<Impl>();
        const pugi::xml_parse_result result = impl->document.load_buffer(text.data(), text.size());
        if (result && impl->document.document_element()) {
            out._impl = std::move(impl);
        } else {
            int line = 1, column = 1;
            const auto end = std::min<size_t>(size_t(std::max<ptrdiff_t>(result.offset, 0)), text.size());
            for (size_t i = 0; i < end; ++i) {
                if (text[i] == '\n') {
                    ++line;
                    column = 1;
                } else {
                    ++column;
                }
            }
            const char* why = result ? "no root element" : result.description();
            out._error = fmt::format("line {}, column {}: {}", line, column, why);
        }
    } catch (const std::exception& e) {
        out._impl.reset();
        out._error = e.what();
    }
    return out;
}

XmlElement XmlDocument::Root() const {
    if (!_impl) return {};
    return XmlElement(_impl, _impl->document.document_element().internal_object());
}

} // namespace ff
