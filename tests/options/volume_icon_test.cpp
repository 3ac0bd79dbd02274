// The icon beside a volume slider shows the muted picture exactly while the slider is at its minimum.

#include "options/volume_icon.h"

#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace wr::test {
namespace {

// Moves a volume slider and checks which sprite the icon's Image holds once a frame has run. SetUp
// wires the icon while its object is still inactive, so a test can choose the starting state and
// only then activate it. The tests never tell the icon to update: it has to pick up slider and
// field changes by itself within the next frame.
class VolumeIconTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    m_Sound = std::make_shared<Sprite>();
    m_Muted = std::make_shared<Sprite>();
    m_Slider = Make<Slider>("Slider");
    m_Icon = MakeInactive<VolumeIcon>("Icon");
    m_Image = m_Icon->Owner().AddComponent<Image>();
    m_Image->sprite = m_Sound;
    m_Icon->m_Slider = m_Slider;
    m_Icon->m_SoundSprite = m_Sound;
    m_Icon->m_MutedSprite = m_Muted;
  }
  std::shared_ptr<Sprite> m_Sound, m_Muted;
  Ref<Slider> m_Slider;
  Ref<VolumeIcon> m_Icon;
  Ref<Image> m_Image;
};

TEST_F(VolumeIconTest, ShowsTheMutedPictureOnlyAtTheSlidersMinimum) {
  m_Slider->SetValue(0);
  m_Icon->Owner().SetActive(true);
  RunFrames(1);
  EXPECT_EQ(m_Image->sprite, m_Muted) << "a menu opened with the volume at 0";
  struct Step {
    float value;
    bool muted;
  };
  // 0.01 must still show the sound picture, so small values are not rounded down to muted, while
  // -0.2, below the minimum, must count as muted.
  for (Step step : {Step{0.5f, false}, Step{0.01f, false}, Step{0.0f, true}, Step{1.0f, false}, Step{-0.2f, true}}) {
    m_Slider->SetValue(step.value);
    RunFrames(1);
    EXPECT_EQ(m_Image->sprite, step.muted ? m_Muted : m_Sound) << "slider at " << step.value;
    EXPECT_EQ(m_Icon->IsMuted(), step.muted) << "slider at " << step.value;
  }
}

TEST_F(VolumeIconTest, WithoutASliderOrAPictureTheAuthoredPictureStays) {
  m_Icon->m_Slider = {};
  m_Icon->Owner().SetActive(true);
  RunFrames(2);
  EXPECT_EQ(m_Image->sprite, m_Sound);
  EXPECT_FALSE(m_Icon->IsMuted());

  m_Icon->m_Slider = m_Slider;
  m_Icon->m_MutedSprite = nullptr;
  m_Slider->SetValue(0);
  RunFrames(1);
  EXPECT_EQ(m_Image->sprite, m_Sound) << "no muted picture authored";
}

}  // namespace
}  // namespace wr::test
