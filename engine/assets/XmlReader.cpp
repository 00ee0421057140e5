/*
 * Turns XML bytes into a libxml2 tree and offers small helpers to walk it. Parsing gives either a
 * document or a null pointer with a reason in the error string. The helpers return text as copies
 * but nodes as plain pointers into the tree, so the document must outlive them.
 */
#include "engine/assets/XmlReader.h"

#include <climits>
#include <cstring>

namespace tw::xml {

namespace {
// libxml2 reports through a global handler unless told otherwise; our callers log themselves.
void quietHandler(void*, const char*, ...) {}
}  // namespace

DocPtr parse(const void* data, std::size_t size, std::string& error) {
    // A function-local static runs its initialiser once, even when several threads arrive
    // together.
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialised;
    // libxml2 takes the length as an int, so the size is checked before the cast below.
    if (size > static_cast<std::size_t>(INT_MAX)) {
        error = "document too large";
        return nullptr;
    }
    if (size == 0) {
        error = "empty document";
        return nullptr;
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        error = "out of memory";
        return nullptr;
    }
    xmlSetGenericErrorFunc(nullptr, quietHandler);
    // NONET forbids fetching over the network; the other two flags silence libxml2's own reports.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDoc* doc = xmlCtxtReadMemory(ctxt, static_cast<const char*>(data), static_cast<int>(size), nullptr,
                                    nullptr, options);
    if (!doc || !ctxt->wellFormed) {
        const xmlError* e = xmlCtxtGetLastError(ctxt);
        // The message belongs to the parser context, so it is copied before the context is freed.
        std::string msg = (e && e->message) ? e->message : "not well-formed XML";
        while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
        error = "line " + std::to_string(e ? e->line : 0) + ": " + msg;
        if (doc) xmlFreeDoc(doc);
        xmlFreeParserCtxt(ctxt);
        return nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return DocPtr(doc);
}

bool isNamed(const xmlNode* n, const char* nm) {
    return isElement(n) && n->name && std::strcmp(reinterpret_cast<const char*>(n->name), nm) == 0;
}

std::string name(const xmlNode* n) { return n && n->name ? reinterpret_cast<const char*>(n->name) : ""; }

// A missing attribute gives nullopt, while one written as a="" gives an empty string. libxml2
// allocates the value, hence the copy and xmlFree.
std::optional<std::string> attr(const xmlNode* n, const char* nm) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nm));
    if (!v) return std::nullopt;
    std::string s = reinterpret_cast<const char*>(v);
    xmlFree(v);
    return s;
}

// Includes the text of nested elements: <a>x<b>y</b></a> gives "xy" for a.
std::string text(const xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(n);
    if (!v) return {};
    std::string s = reinterpret_cast<const char*>(v);
    xmlFree(v);
    return s;
}

std::vector<xmlNode*> children(const xmlNode* n) {
    std::vector<xmlNode*> out;
    if (!n) return out;
    for (xmlNode* c = n->children; c; c = c->next)
        if (isElement(c)) out.push_back(c);
    return out;
}

// Looks at direct children only, in document order.
xmlNode* firstChild(const xmlNode* n, const char* nm) {
    if (!n) return nullptr;
    for (xmlNode* c = n->children; c; c = c->next)
        if (isNamed(c, nm)) return c;
    return nullptr;
}

}  // namespace tw::xml
