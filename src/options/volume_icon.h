#pragma once
// VolumeIcon: the picture beside a volume slider. It shows the sound picture while the slider is
// above its minimum and the muted picture at the minimum, so a slider pulled to 0 reads as silent.

#include "platform/assets.h"
#include "platform/component.h"

namespace wr {

class Image;
class Slider;

class VolumeIcon : public Component {
 public:
  Ref<Slider> m_Slider;      // authored: the slider this icon stands for
  SpriteRef m_SoundSprite;   // authored: shown above the minimum
  SpriteRef m_MutedSprite;   // authored: shown at the minimum

  // Whether the slider stands at its minimum (no slider: not muted).
  bool IsMuted() const;

 protected:
  void Start() override;
  // Follows the slider every frame: the menu sets it from the saved volume, the player drags it.
  void Update() override;

 private:
  void Show();
  Ref<Image> m_Image;  // the image on this object, taken once before the first frame
};

}  // namespace wr
