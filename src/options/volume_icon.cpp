/*
 * Chooses between two sprites from the slider's position, once at start and again each frame, and
 * puts the choice on the image of the same object.
 */
#include "options/volume_icon.h"
#include "solver/solve_rule.h"

#include "platform/log.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace wr {

bool VolumeIcon::IsMuted() const { return m_Slider && m_Slider->value() <= m_Slider->minValue; }

void VolumeIcon::Start() {
  m_Image = GetComponent<Image>();
  if (!m_Image) Log::Warning("VolumeIcon on " + Owner().Name() + ": no image to show the volume on; skipped");
  if (!m_Slider) Log::Warning("VolumeIcon on " + Owner().Name() + ": no slider; the sound picture stays");
  Show();
}

void VolumeIcon::Update() { Show(); }

void VolumeIcon::Show() {
  if (!m_Image) return;
  // An unset sprite leaves the present picture in place, and the comparison avoids assigning the
  // same sprite again every frame.
  const SpriteRef& wanted = IsMuted() ? m_MutedSprite : m_SoundSprite;
  if (wanted && m_Image->sprite != wanted) m_Image->sprite = wanted;
}

// Stage solver: a volume picture of the options menu; it changes nothing in a room.
WR_SOLVE_INERT(VolumeIcon);

WR_REGISTER_COMPONENT(VolumeIcon) {
  t.Field("m_Slider", &VolumeIcon::m_Slider);
  t.Field("m_SoundSprite", &VolumeIcon::m_SoundSprite);
  t.Field("m_MutedSprite", &VolumeIcon::m_MutedSprite);
}

}  // namespace wr
