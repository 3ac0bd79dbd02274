/*
 * Builds a full-frame overlay in code and shows it while the current ad library is a
 * SimulatedLibrary with video time left. Install makes the object tree once and hides the visible
 * part. From then on Update polls the library and derives both visibility and countdown text from
 * that single number, so nobody has to tell the card when a video starts or ends.
 */
#include "publisher/simulated_video_card.h"
#include "solver/solve_rule.h"

#include <cmath>

#include "platform/reflection.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "publisher/orvanta_sdk.h"
#include "publisher/simulated_library.h"

namespace wr {

using com::orvanta::sdk::OrvantaSDK;
using com::orvanta::sdk::SimulatedLibrary;

namespace {
Ref<GameObject> Part(const std::string& name, const Ref<GameObject>& parent, Vector2 size, Vector2 pos = {}) {
  Ref<GameObject> obj = World::Current().CreateObject(name);
  obj->transform()->SetParent(parent->transform(), false);
  obj->transform()->SetLocalPosition({pos.x, pos.y, 0});
  Ref<UIRect> rect = obj->AddComponent<UIRect>();
  rect->size = size;
  return obj;
}
}  // namespace

Ref<SimulatedVideoCard> SimulatedVideoCard::Install() {
  // Returning the card already in the world keeps a repeated call from stacking a second canvas.
  if (Ref<SimulatedVideoCard> existing = FindObjectOfType<SimulatedVideoCard>(true)) return existing;
  Ref<GameObject> root = World::Current().CreateObject("SimulatedVideoCard");
  DontDestroyOnLoad(root);
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  Ref<SimulatedVideoCard> card = root->AddComponent<SimulatedVideoCard>();
  Ref<GameObject> shown = Part("Card", root, {1080, 1920});
  shown->AddComponent<Image>()->color = Color(0.17f, 0.18f, 0.26f, 0.96f);  // ink, the whole frame: taps stop here
  Ref<GameObject> screen = Part("Screen", shown, {900, 506}, {0, 80});
  screen->AddComponent<Image>()->color = Color(0.36f, 0.37f, 0.48f, 1);  // shade
  Ref<GameObject> play = Part("Play", screen, {300, 200});
  Ref<Text> mark = play->AddComponent<Text>();
  mark->text = "\u25B6";
  mark->fontSize = 160;
  mark->color = Color(1.0f, 0.98f, 0.94f, 1);  // cream
  Ref<GameObject> count = Part("Countdown", shown, {400, 160}, {0, -300});
  card->m_Countdown = count->AddComponent<Text>();
  card->m_Countdown->fontSize = 120;
  card->m_Countdown->color = Color(1.0f, 0.72f, 0.01f, 1);  // gold
  card->m_Card = shown;
  // Just the child is switched off. The component sits on the root, which must stay active, or
  // Update would stop and could not bring the card back.
  shown->SetActive(false);
  return card;
}

void SimulatedVideoCard::Update() {
  // The cast gives null for any other library; left then stays 0 and the card is hidden.
  auto library = std::dynamic_pointer_cast<SimulatedLibrary>(OrvantaSDK::Library());
  float left = library ? library->VideoSecondsLeft() : 0;
  if (m_Card && m_Card->activeSelf() != (left > 0)) m_Card->SetActive(left > 0);
  // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; a visible card never shows 0.
  if (left > 0 && m_Countdown) m_Countdown->text = std::to_string(static_cast<int>(std::ceil(left)));
}

// Stage solver: The stand-in video card.
WR_SOLVE_INERT(SimulatedVideoCard);

WR_REGISTER_COMPONENT(SimulatedVideoCard) {
  t.Field("m_Card", &SimulatedVideoCard::m_Card);
  t.Field("m_Countdown", &SimulatedVideoCard::m_Countdown);
}

}  // namespace wr
