#pragma once
// XML reader: parse a text, walk elements, read names and text content.

#include <memory>
#include <string>
#include <vector>

namespace wr {

class XmlElement {
 public:
  XmlElement() = default;
  bool IsNull() const { return m_Node == nullptr; }
  std::string Name() const;
  std::string Text() const;  // concatenated text content of the element and its descendants
  std::string Attribute(const std::string& name) const;
  std::vector<XmlElement> Children() const;
  // Every descendant element with that name, in document order.
  std::vector<XmlElement> ElementsByName(const std::string& name) const;

 private:
  friend class XmlDocument;
  friend struct XmlAccess;
  explicit XmlElement(const void* node) : m_Node(node) {}
  const void* m_Node = nullptr;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  // False with a reason ("line 3: mismatched end tag") on a text that is not well-formed.
  bool Parse(const std::string& text, std::string* error = nullptr);
  XmlElement Root() const;
  std::vector<XmlElement> ElementsByName(const std::string& name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace wr
