// The XML reader in the browser: the page's DOMParser reads the text (web_library.js turns the
// document into a small JSON tree), and the elements live here as plain nodes.

#include <emscripten.h>

#include <cstdlib>
#include <deque>
#include <nlohmann/json.hpp>

#include "platform/content_limits.h"
#include "platform/log.h"
#include "platform/xml.h"

extern "C" {
// Returns a malloc'd UTF-8 JSON text: {"root": NODE} or {"error": "line N: ..."}, where NODE is
// [name, {attribute: value}, [NODE or text, ...]].
char* wr_js_parse_xml(const char* text, int maxDepth);
}

namespace wr {

namespace {
// Either an element, which has a name, or a run of text, whose name is empty. The searches below
// tell the two apart by the name alone.
struct Node {
  std::string name;
  std::string text;  // a text node's characters (name empty)
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<const Node*> children;
};
const Node* AsNode(const void* p) { return static_cast<const Node*>(p); }
}  // namespace

struct XmlDocument::Impl {
  // Nodes point at each other and elements point at nodes, so adding one must not move the rest. A
  // deque keeps its elements in place when it grows at the end; a vector would not.
  std::deque<Node> nodes;  // stable addresses
  const Node* root = nullptr;

  // Builds the tree without recursion (the parser has already refused deep texts).
  const Node* Build(const nlohmann::json& top) {
    // Pairs of a JSON value still to be read and the node, already made, that it fills.
    std::vector<std::pair<const nlohmann::json*, Node*>> work;
    Node& first = nodes.emplace_back();
    work.push_back({&top, &first});
    while (!work.empty()) {
      auto [json, node] = work.back();
      work.pop_back();
      if (json->is_string()) {
        node->text = json->get<std::string>();
        continue;
      }
      // Anything that is neither text nor a triple leaves its node without name or text, and the
      // searches pass over it.
      if (!json->is_array() || json->size() != 3) continue;
      node->name = (*json)[0].get<std::string>();
      for (const auto& [key, value] : (*json)[1].items()) node->attributes.emplace_back(key, value.get<std::string>());
      for (const auto& child : (*json)[2]) {
        Node& made = nodes.emplace_back();
        // The child is linked in document order before it is filled. The stack fills the last
        // sibling first, but that does not change the order of the children.
        node->children.push_back(&made);
        work.push_back({&child, &made});
      }
    }
    return &first;
  }
};

struct XmlAccess {
  static XmlElement Make(const Node* n) { return XmlElement(n); }
};

namespace {
// Walks depth first with its own stack and gives matches in document order. Children are pushed in
// reverse so that the first is popped first: for a root with children b and c, c is pushed, then
// b, and b is visited next. The root is compared by address, so a descendant of the same name
// still counts when the root is left out.
void CollectByName(const Node* root, const std::string& name, std::vector<XmlElement>& out, bool includeRoot) {
  std::vector<const Node*> stack{root};
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    if ((includeRoot || n != root) && !n->name.empty() && n->name == name) out.push_back(XmlAccess::Make(n));
    for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(*it);
  }
}
}  // namespace

std::string XmlElement::Name() const { return m_Node ? AsNode(m_Node)->name : ""; }

// Joins the text of all descendants in document order, not just the direct children:
// <a>x<b>y</b>z</a> gives "xyz".
std::string XmlElement::Text() const {
  if (!m_Node) return "";
  std::string out;
  std::vector<const Node*> stack{AsNode(m_Node)};
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    if (n->name.empty()) out += n->text;
    for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

// A missing attribute and an empty one both give "".
std::string XmlElement::Attribute(const std::string& name) const {
  if (!m_Node) return "";
  for (const auto& [key, value] : AsNode(m_Node)->attributes) {
    if (key == name) return value;
  }
  return "";
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> out;
  if (!m_Node) return out;
  for (const Node* c : AsNode(m_Node)->children) {
    // Text between the elements is left out; Text is the way to reach it.
    if (!c->name.empty()) out.push_back(XmlAccess::Make(c));
  }
  return out;
}

std::vector<XmlElement> XmlElement::ElementsByName(const std::string& name) const {
  std::vector<XmlElement> out;
  if (m_Node) CollectByName(AsNode(m_Node), name, out, false);
  return out;
}

XmlDocument::XmlDocument() : m_Impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
XmlDocument::~XmlDocument() = default;

bool XmlDocument::Parse(const std::string& text, std::string* error) {
  // Clearing destroys the nodes of the previous text, so elements taken from it must not be used
  // after this call, even when the new text fails to parse. A failed parse leaves the document
  // without a root.
  m_Impl->nodes.clear();
  m_Impl->root = nullptr;
  char* answer = wr_js_parse_xml(text.c_str(), kMaxXmlDepth);
  if (!answer) {
    if (error) *error = "the browser could not read the text";
    return false;
  }
  // With exceptions turned off, broken JSON comes back as a discarded value, which is tested
  // below.
  nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
  // The parsed value holds its own copy, so the malloc'd answer is freed here, ahead of every
  // later return.
  std::free(answer);
  if (parsed.is_discarded() || !parsed.is_object()) {
    if (error) *error = "the browser could not read the text";
    return false;
  }
  if (parsed.contains("error")) {
    if (error) *error = parsed["error"].is_string() ? parsed["error"].get<std::string>() : "not well-formed";
    return false;
  }
  m_Impl->root = m_Impl->Build(parsed["root"]);
  return true;
}

XmlElement XmlDocument::Root() const { return m_Impl->root ? XmlAccess::Make(m_Impl->root) : XmlElement(); }

std::vector<XmlElement> XmlDocument::ElementsByName(const std::string& name) const {
  std::vector<XmlElement> out;
  // Unlike the search on an element, this one can return the root itself.
  if (m_Impl->root) CollectByName(m_Impl->root, name, out, true);
  return out;
}

}  // namespace wr
