// Transforms, lookups and cloning.

#include <gtest/gtest.h>

#include "platform/reflection.h"
#include "platform/transform_extension.h"
#include "platform/world.h"
#include "support/engine_fixture.h"

namespace wr {

// Covers the object tree: how placements combine through parents, which objects and components the
// lookups return, and what copying or destroying does to references. Linker is the component the
// tests look up and copy; it refers to other objects directly, through a list and through an
// event. Its Hit operation only counts, so m_Hits shows which instance an event reached. Where
// something is destroyed, a frame is run before the result is checked.
class Linker : public Component {
 public:
  Ref<GameObject> m_Target;
  Ref<Linker> m_Peer;
  std::vector<Ref<GameObject>> m_List;
  AuthoredEvent m_Event;
  int m_Hits = 0;
  SpriteRef m_Sprite;
  void Hit() { ++m_Hits; }
};

WR_REGISTER_COMPONENT(Linker) {
  t.Field("m_Target", &Linker::m_Target);
  t.Field("m_Peer", &Linker::m_Peer);
  t.Field("m_List", &Linker::m_List);
  t.Field("m_Event", &Linker::m_Event);
  t.Field("m_Hits", &Linker::m_Hits);
  t.Field("m_Sprite", &Linker::m_Sprite);
  // Event entries in the tests carry this same string, so the two must be renamed together.
  t.Op("Hit", &Linker::Hit);
}

namespace {

using ObjectModelTest = test::EngineFixture;

// The tolerance is there because rotation and scaling leave small rounding errors. A failure is
// reported at these lines, not at the caller's.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(ObjectModelTest, WorldPlacementComposesThroughParents) {
  auto parent = world().CreateObject("P");
  parent->transform()->SetLocalPosition({1, 2, 0});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  parent->transform()->SetLocalScale({2, 2, 1});
  auto child = world().CreateObject("C");
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({1, 0, -1});
  // Scale, then turn, then move: (1, 0) becomes (2, 0), a turn of 90 degrees makes it (0, 2), and
  // adding (1, 2) gives (1, 4). The z scale is 1, so -1 stays.
  ExpectNear(child->transform()->position(), {1, 4, -1});
  EXPECT_FLOAT_EQ(child->transform()->eulerAngles().z, 90);

  child->transform()->SetPosition({0, 0, 0});
  ExpectNear(child->transform()->position(), {0, 0, 0});

  // Keeping the world placement across a re-parent, or keeping the local one.
  auto other = world().CreateObject("O");
  other->transform()->SetLocalPosition({5, 5, 0});
  // Keeping the world position means a new local one: world (0, 0, 0) under a parent at (5, 5, 0)
  // is local (-5, -5, 0).
  child->transform()->SetParent(other->transform(), true);
  ExpectNear(child->transform()->position(), {0, 0, 0});
  // Here the local position is carried over as it is, so the object moves in the world.
  child->transform()->SetParent(parent->transform(), false);
  ExpectNear(child->transform()->localPosition(), {-5, -5, 0});
}

TEST_F(ObjectModelTest, TransformExtensionChangesOneCoordinate) {
  auto obj = world().CreateObject("T");
  Transform& t = *obj->transform();
  t.SetLocalPosition({1, 2, 3});
  // The object has no parent, so its world x is also its local x and shows up in localPosition.
  TransformExtension::SetPositionX(t, 9);
  TransformExtension::AddLocalPositionY(t, 0.5f);
  TransformExtension::SetLocalScaleY(t, 4);
  TransformExtension::AddLocalEulerAnglesZ(t, 30);
  ExpectNear(t.localPosition(), {9, 2.5f, 3});
  ExpectNear(t.localScale(), {1, 4, 1});
  EXPECT_FLOAT_EQ(t.localEulerAngles().z, 30);
}

TEST_F(ObjectModelTest, LookupsSeeOnlyActiveObjectsUnlessAsked) {
  auto a = world().CreateObject("Alpha");
  a->SetTag("Common");
  auto hidden = world().CreateObject("Hidden");
  hidden->AddComponent<Linker>();
  hidden->SetActive(false);
  EXPECT_EQ(FindWithTag("Common"), a);
  EXPECT_FALSE(FindObject("Hidden"));
  EXPECT_FALSE(FindObjectOfType<Linker>());
  EXPECT_TRUE(FindObjectOfType<Linker>(true));
  hidden->transform()->SetParent(a->transform(), false);
  EXPECT_FALSE(a->GetComponentInChildren<Linker>());
  EXPECT_TRUE(a->GetComponentInChildren<Linker>(true));
  // The path is right but its last object is inactive; the same path finds it after
  // SetActive(true).
  EXPECT_EQ(FindObject("Alpha/Hidden"), Ref<GameObject>());
  hidden->SetActive(true);
  EXPECT_EQ(FindObject("Alpha/Hidden"), hidden);
  // The search begins at the object itself: its parent, Alpha, has no Linker.
  EXPECT_TRUE(hidden->GetComponentInParent<Linker>());
}

TEST_F(ObjectModelTest, TypeLookupsFollowEveryChangeOfTheWorld) {
  // Inactive objects count too, so SetActive(false) further down must not change this number.
  auto count = [] { return FindObjectsOfType<Linker>(true).size(); };
  EXPECT_EQ(count(), 0u);
  auto a = world().CreateObject("A");
  Ref<Linker> first = a->AddComponent<Linker>();
  EXPECT_EQ(count(), 1u);  // a component added after a lookup
  auto b = world().CreateObject("B");
  b->AddComponent<Linker>();
  // Two on one object: the lookup lists components, so B counts twice, and destroying B later
  // takes both away.
  b->AddComponent<Linker>();
  EXPECT_EQ(count(), 3u);
  EXPECT_EQ(FindObjectOfType<Linker>(), first);  // object order: A's first
  a->SetActive(false);
  EXPECT_EQ(FindObjectsOfType<Linker>().size(), 2u);  // activity is read at each lookup
  EXPECT_EQ(count(), 3u);
  DestroyComponent(first);
  RunFrames(1);
  EXPECT_EQ(count(), 2u);  // a destroyed component
  Destroy(b);
  RunFrames(1);
  EXPECT_EQ(count(), 0u);  // a destroyed object
  {
    // Another world has its own components, even when it reuses the first one's lookups.
    World other;
    EXPECT_EQ(other.FindObjectsOfType<Linker>(true).size(), 0u);
    other.CreateObject("C")->AddComponent<Linker>();
    EXPECT_EQ(other.FindObjectsOfType<Linker>(true).size(), 1u);
  }
  // The Linker made in the other world must not show up in this one.
  EXPECT_EQ(count(), 0u);
}

TEST_F(ObjectModelTest, InstantiateRemapsReferencesInsideTheCopyOnly) {
  auto root = world().CreateObject("Root");
  auto inner = world().CreateObject("Inner");
  inner->transform()->SetParent(root->transform(), false);
  auto outside = world().CreateObject("Outside");
  Ref<Linker> rootLink = root->AddComponent<Linker>();
  Ref<Linker> innerLink = inner->AddComponent<Linker>();
  rootLink->m_Target = inner;
  rootLink->m_Peer = innerLink;
  rootLink->m_List = {inner, outside};
  // The entry holds its target weakly and names the operation by string. In the copy it must lead
  // to the copied component.
  rootLink->m_Event.Calls().push_back({innerLink.Weak(), "Hit", {}, false});

  Ref<GameObject> copy = Instantiate(root);
  EXPECT_EQ(copy->Name(), "Root(Clone)");
  Ref<Linker> copyLink = copy->GetComponent<Linker>();
  // Only the root's name gains "(Clone)"; the child is still found as "Inner".
  Ref<GameObject> copyInner = copy->transform()->Find("Inner")->gameObject();
  EXPECT_EQ(copyLink->m_Target, copyInner);
  EXPECT_EQ(copyLink->m_Peer, copyInner->GetComponent<Linker>());
  EXPECT_EQ(copyLink->m_List.at(0), copyInner);
  // This object lies outside the copied tree, so the copy shares it with the original.
  EXPECT_EQ(copyLink->m_List.at(1), outside);
  copyLink->m_Event.Invoke();
  EXPECT_EQ(copyInner->GetComponent<Linker>()->m_Hits, 1);
  EXPECT_EQ(innerLink->m_Hits, 0);
}

TEST_F(ObjectModelTest, AuthoredEventSkipsADestroyedTarget) {
  Ref<Linker> raiser = Make<Linker>("Raiser");
  Ref<Linker> target = Make<Linker>("Target");
  // A weak entry does not keep the component alive after its object is destroyed.
  raiser->m_Event.Calls().push_back({target.Weak(), "Hit", {}, false});
  raiser->m_Event.Invoke();
  EXPECT_EQ(target->m_Hits, 1);
  Destroy(target->gameObject());
  RunFrames(1);
  raiser->m_Event.Invoke();  // must not reach the released component
  // This Ref is still in scope, yet it tests false once its component is destroyed.
  EXPECT_FALSE(target);
}

}  // namespace
}  // namespace wr
