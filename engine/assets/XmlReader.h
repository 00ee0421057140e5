#pragma once
// Engine-internal: a thin, exception-free layer over libxml2 shared by the property-list and
// tile-map readers. Not part of the engine's public API (it exposes libxml2 types).
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw::xml {

struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

// Parses from memory with no network, no DTD loading and no entity expansion. On failure returns
// null and sets `error` to libxml2's message with its line number.
DocPtr parse(const void* data, std::size_t size, std::string& error);

inline bool isElement(const xmlNode* n) { return n && n->type == XML_ELEMENT_NODE; }
bool isNamed(const xmlNode* n, const char* name);
std::string name(const xmlNode* n);
std::optional<std::string> attr(const xmlNode* n, const char* name);
// All text below the node, entity references resolved.
std::string text(const xmlNode* n);
std::vector<xmlNode*> children(const xmlNode* n);  // element children only
xmlNode* firstChild(const xmlNode* n, const char* name);

}  // namespace tw::xml
