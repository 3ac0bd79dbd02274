#pragma once
// A small stage built in code: the state object with its fade board, the sound manager, an item
// bar with ten slots and a cat-piece display, and helpers for clips, item templates and taps.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/sound_manager.h"
#include "audio/sound_player.h"
#include "inventory/cat_piece_manager.h"
#include "inventory/item_data.h"
#include "inventory/item_manager.h"
#include "platform/assets.h"
#include "platform/collider2d.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "presentation/fade_board.h"
#include "state/common_data.h"
#include "support/engine_fixture.h"

namespace wr::test {

class StageFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    m_OldRoot = Assets::Root();
    Assets::SetRoot(WR_TEST_DATA);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Assets::SetRoot(m_OldRoot);
  }

  static AudioClipRef Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = "audio/se/" + name;
    clip->length = 30;  // long enough to still be playing when counted
    return clip;
  }

  // The state object (tag "Common") with a fade board child.
  Ref<CommonData> MakeCommon() {
    Ref<GameObject> root = world().CreateObject("CommonData");
    root->SetActive(false);
    root->SetTag("Common");
    Ref<GameObject> board = world().CreateObject("FadeBoard");
    board->transform()->SetParent(root->transform(), false);
    board->AddComponent<SpriteRenderer>();
    m_FadeBoard = board->AddComponent<FadeBoard>();
    Ref<CommonData> common = root->AddComponent<CommonData>();
    root->SetActive(true);
    return common;
  }

  // The sound manager with the item pick-up sound as effect 0.
  Ref<SoundManager> MakeSound() {
    Ref<SoundManager> sound = MakeInactive<SoundManager>("SoundManager");
    m_GetItemSe = Clip("se_get_item");
    sound->m_SEList = {m_GetItemSe};
    sound->Owner().SetActive(true);
    return sound;
  }

  // Effects of that clip name now playing.
  int Playing(const std::string& name) const {
    Ref<SoundManager> sound = m_Sound;
    if (!sound) return 0;
    int n = 0;
    for (const auto& player : sound->m_SePlayerList) {
      AudioClipRef clip = player->Clip();
      if (player->IsPlay() && clip && clip->name == name) ++n;
    }
    return n;
  }

  // An item bar with ten slot anchors, a cursor template and a cat-piece display of `pieces`.
  Ref<ItemManager> MakeBar(int pieces = 3) {
    Ref<GameObject> bar = world().CreateObject("ItemBar");
    bar->SetActive(false);
    Ref<GameObject> strip = world().CreateObject("IconStrip");
    strip->transform()->SetParent(bar->transform(), false);
    for (int i = 0; i < ItemManager::ITEM_MAX; ++i) {
      Ref<GameObject> anchor = world().CreateObject(std::string(ItemManager::SLOT_ANCHOR_NAME) + std::to_string(i));
      anchor->transform()->SetParent(strip->transform(), false);
      anchor->transform()->SetLocalPosition(Vector3(0.8f * static_cast<float>(i), 0, 0));
    }
    Ref<GameObject> display = world().CreateObject("CatPiece");
    display->transform()->SetParent(bar->transform(), false);
    m_Pieces = display->AddComponent<CatPieceManager>();
    m_Pieces->m_Max = pieces;

    Ref<GameObject> cursor = world().CreateObject("CursorTemplate");
    cursor->SetActive(false);
    Ref<ItemManager> manager = bar->AddComponent<ItemManager>();
    manager->m_SelCursolTemplate = cursor;
    manager->m_ScrollIconObject = strip;
    bar->SetActive(true);
    return manager;
  }

  // An inactive item icon template of that type.
  Ref<ItemData> ItemTemplate(ItemData::eTYPE_LIST type, int useCount = 1) {
    Ref<GameObject> obj = world().CreateObject("Item" + std::to_string(static_cast<int>(type)));
    obj->SetActive(false);
    obj->AddComponent<SpriteRenderer>();
    Ref<ItemData> data = obj->AddComponent<ItemData>();
    data->m_Type = type;
    data->m_UseCount = useCount;
    return data;
  }

  // Picks up a clone of the template and selects it; returns the held icon.
  Ref<ItemData> Hold(const Ref<ItemData>& templ, bool select = true) {
    m_Bar->AddItem(templ, true);
    Ref<ItemData> icon;
    for (const Ref<ItemData>& slot : m_Bar->m_ItemArray) {
      if (slot) icon = slot;
    }
    if (select && icon) m_Bar->SelectItem(icon);
    return icon;
  }

  int HeldCount(ItemData::eTYPE_LIST type) const {
    int n = 0;
    for (const Ref<ItemData>& slot : m_Bar->m_ItemArray) {
      if (slot && !slot->IsDestroyPending() && slot->m_Type == type) ++n;
    }
    return n;
  }

  // A plain object, optionally under a parent, active or not.
  Ref<GameObject> Obj(const std::string& name, bool active = true, const Ref<GameObject>& parent = {}) {
    Ref<GameObject> obj = world().CreateObject(name);
    if (parent) obj->transform()->SetParent(parent->transform(), false);
    obj->SetActive(active);
    return obj;
  }

  // The usual stage: state object, sound, item bar.
  void MakeStage(int pieces = 3) {
    m_Common = MakeCommon();
    m_Sound = MakeSound();
    m_Bar = MakeBar(pieces);
    RunFrames(1);  // the bar collects its slot anchors at start
  }

  Ref<CommonData> m_Common;
  Ref<FadeBoard> m_FadeBoard;
  Ref<SoundManager> m_Sound;
  Ref<ItemManager> m_Bar;
  Ref<CatPieceManager> m_Pieces;
  AudioClipRef m_GetItemSe;

 private:
  std::string m_OldRoot;
};

}  // namespace wr::test
