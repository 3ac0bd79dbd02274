/*
 * Reads XML text through pugixml and hands out light element handles. Parse loads a text and
 * refuses one that is malformed or nested too deeply, leaving the document empty. Root and
 * ElementsByName then give XmlElement values that hold just a node pointer, so they are usable
 * only while their XmlDocument lives and is not parsed again.
 */
#include "platform/xml.h"

#include <pugixml.hpp>

#include "platform/content_limits.h"

namespace wr {

struct XmlDocument::Impl {
  pugi::xml_document doc;
};

namespace {
pugi::xml_node Node(const void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(p))); }

// The node after `node` in document order below `root` (null at the end), keeping `depth`
// current: walks of any depth without recursion.
pugi::xml_node NextInDocument(pugi::xml_node node, pugi::xml_node root, int& depth) {
  if (node.first_child()) {
    ++depth;
    return node.first_child();
  }
  // Climbs until an ancestor has a next sibling. Testing for root before looking at siblings keeps
  // the walk inside the subtree, and each step up takes back one level of depth.
  while (node && node != root) {
    if (node.next_sibling()) return node.next_sibling();
    node = node.parent();
    --depth;
  }
  return pugi::xml_node();
}

void CollectByName(pugi::xml_node root, const std::string& name, std::vector<XmlElement>& out,
                   XmlElement (*make)(pugi::xml_node)) {
  int depth = 0;
  for (pugi::xml_node n = NextInDocument(root, root, depth); n; n = NextInDocument(n, root, depth)) {
    if (n.type() == pugi::node_element && name == n.name()) out.push_back(make(n));
  }
}

// The first element nested deeper than the limit, or null.
pugi::xml_node FirstTooDeep(pugi::xml_node root, int limit) {
  // Children of the given root count as 1, so in a whole document the top element is level 1.
  int depth = 0;
  for (pugi::xml_node n = NextInDocument(root, root, depth); n; n = NextInDocument(n, root, depth)) {
    if (depth > limit) return n;
  }
  return pugi::xml_node();
}

size_t LineAt(const std::string& text, ptrdiff_t offset) {
  size_t line = 1;
  for (ptrdiff_t i = 0; i < offset && static_cast<size_t>(i) < text.size(); ++i) {
    if (text[static_cast<size_t>(i)] == '\n') ++line;
  }
  return line;
}
}  // namespace

struct XmlAccess {
  static XmlElement Make(pugi::xml_node n) { return XmlElement(n.internal_object()); }
};

std::string XmlElement::Name() const { return m_Node ? Node(m_Node).name() : ""; }

// Joins text and CDATA from all levels in document order: <a>x<b>y</b>z</a> gives "xyz".
std::string XmlElement::Text() const {
  if (!m_Node) return "";
  std::string out;
  struct Walker : pugi::xml_tree_walker {
    std::string* out;
    bool for_each(pugi::xml_node& n) override {
      if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) *out += n.value();
      return true;
    }
  } walker;
  walker.out = &out;
  Node(m_Node).traverse(walker);
  return out;
}

std::string XmlElement::Attribute(const std::string& name) const {
  // A missing attribute reads as an empty string, the same as one that is present but empty.
  return m_Node ? Node(m_Node).attribute(name.c_str()).value() : "";
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> out;
  if (!m_Node) return out;
  for (pugi::xml_node child = Node(m_Node).first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) out.push_back(XmlElement(child.internal_object()));
  }
  return out;
}

std::vector<XmlElement> XmlElement::ElementsByName(const std::string& name) const {
  std::vector<XmlElement> out;
  // Searches all levels below this element; the element itself is not a candidate.
  if (m_Node) CollectByName(Node(m_Node), name, out, &XmlAccess::Make);
  return out;
}

XmlDocument::XmlDocument() : m_Impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
XmlDocument::~XmlDocument() = default;

bool XmlDocument::Parse(const std::string& text, std::string* error) {
  pugi::xml_parse_result result =
      m_Impl->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  // Offsets are more useful as line numbers for content authors.
  if (!result) {
    if (error) *error = "line " + std::to_string(LineAt(text, result.offset)) + ": " + result.description();
    // pugixml can keep the part it read before the error; the reset makes Root return an empty
    // element instead.
    m_Impl->doc.reset();
    return false;
  }
  // Nothing we read nests deeply; a text that does is refused before anything walks it.
  if (pugi::xml_node deep = FirstTooDeep(m_Impl->doc, kMaxXmlDepth)) {
    if (error) {
      *error = "line " + std::to_string(LineAt(text, deep.offset_debug())) + ": elements nested deeper than " +
               std::to_string(kMaxXmlDepth) + " levels";
    }
    m_Impl->doc.reset();
    return false;
  }
  return true;
}

XmlElement XmlDocument::Root() const {
  pugi::xml_node root = m_Impl->doc.document_element();
  return root ? XmlElement(root.internal_object()) : XmlElement();
}

std::vector<XmlElement> XmlDocument::ElementsByName(const std::string& name) const {
  std::vector<XmlElement> out;
  // Starts at the document node, so the top element can match too.
  CollectByName(m_Impl->doc, name, out, &XmlAccess::Make);
  return out;
}

}  // namespace wr
