#include "platform/xml.h"

#include <pugixml.hpp>

namespace wr {

struct XmlDocument::Impl {
  pugi::xml_document doc;
};

namespace {
pugi::xml_node Node(const void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(p))); }

void CollectByName(pugi::xml_node node, const std::string& name, std::vector<XmlElement>& out,
                   XmlElement (*make)(pugi::xml_node)) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (name == child.name()) out.push_back(make(child));
    CollectByName(child, name, out, make);
  }
}
}  // namespace

struct XmlAccess {
  static XmlElement Make(pugi::xml_node n) { return XmlElement(n.internal_object()); }
};

std::string XmlElement::Name() const { return m_Node ? Node(m_Node).name() : ""; }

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
  if (m_Node) CollectByName(Node(m_Node), name, out, &XmlAccess::Make);
  return out;
}

XmlDocument::XmlDocument() : m_Impl(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;

bool XmlDocument::Parse(const std::string& text, std::string* error) {
  pugi::xml_parse_result result =
      m_Impl->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (result) return true;
  if (error) {
    // Offsets are more useful as line numbers for content authors.
    size_t line = 1;
    for (ptrdiff_t i = 0; i < result.offset && static_cast<size_t>(i) < text.size(); ++i) {
      if (text[static_cast<size_t>(i)] == '\n') ++line;
    }
    *error = "line " + std::to_string(line) + ": " + result.description();
  }
  m_Impl->doc.reset();
  return false;
}

XmlElement XmlDocument::Root() const {
  pugi::xml_node root = m_Impl->doc.document_element();
  return root ? XmlElement(root.internal_object()) : XmlElement();
}

std::vector<XmlElement> XmlDocument::ElementsByName(const std::string& name) const {
  std::vector<XmlElement> out;
  CollectByName(m_Impl->doc, name, out, &XmlAccess::Make);
  return out;
}

}  // namespace wr
