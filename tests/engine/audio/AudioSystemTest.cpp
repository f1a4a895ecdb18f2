#include <gtest/gtest.h>

#include <algorithm>

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"

namespace hv {
namespace {

using Kind = RecordingAudioDevice::Kind;

class AudioSystemTest : public test::AudioTest {};

TEST_F(AudioSystemTest, ListsFollowActivationAndDestruction) {
    GameObject* cam = createObject("Camera");
    auto* ears = cam->addComponent<AudioListener>();
    auto* zoom = cam->addComponent<AudioSource>();
    auto* second = createObject("Spare")->addComponent<AudioListener>();
    EXPECT_EQ(audio.listener(), ears);
    EXPECT_EQ(audio.sources(), std::vector<AudioSource*>{zoom});
    cam->setActive(false);
    EXPECT_TRUE(audio.sources().empty());
    EXPECT_EQ(audio.listener(), second);
    cam->setActive(true);
    EXPECT_EQ(audio.listener(), second) << "the listener enabled first hears";
    destroy(cam);
    h.step();
    EXPECT_TRUE(audio.sources().empty());
    EXPECT_EQ(audio.listeners().size(), 1u);
}

TEST_F(AudioSystemTest, DeviceIsToldAndUpdatedEveryFrame) {
    AudioSource* s = source(1);
    s->play();
    s->pause();
    s->unPause();
    s->stop();
    std::vector<Kind> kinds;
    for (const auto& e : device.events())
        kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Play, Kind::Pause, Kind::Resume, Kind::Stop}));
    EXPECT_EQ(device.events().front().object, "Speaker");
    const int before = device.updates();
    h.step(3);
    EXPECT_EQ(device.updates(), before + 3);
    s->stop();  // already stopped: nothing to tell
    EXPECT_EQ(device.count(Kind::Stop), 1);
}

TEST_F(AudioSystemTest, ANewDeviceHearsWhatIsAlreadyPlaying) {
    AudioSource* playing = source(2);
    AudioSource* paused = source(2);
    source(2);  // stopped
    playing->play();
    paused->play();
    paused->pause();
    RecordingAudioDevice& fresh = RecordingAudioDevice::install();
    EXPECT_EQ(fresh.count(Kind::Play), 2);
    EXPECT_EQ(fresh.count(Kind::Pause), 1);
}

TEST(AudioSystemInstallTest, InstallAdoptsEnabledSourcesAndModelWorksWithoutIt) {
    test::Harness h(1.f / 64.f);
    auto* s = createObject("Early")->addComponent<AudioSource>();
    s->setClip(std::make_shared<AudioClip>("c", 64, 1, 64));
    s->play();
    h.step(8);  // no audio system: nothing advances the model
    EXPECT_FLOAT_EQ(s->time(), 0);
    AudioSystem& audio = AudioSystem::install(h.engine());
    EXPECT_EQ(&audioSystem(), &audio);
    EXPECT_EQ(audio.sources(), std::vector<AudioSource*>{s});
    h.step(8);
    EXPECT_FLOAT_EQ(s->time(), 7 / 64.f) << "the first frame it is heard in is its start";
    h.engine().world().clear();
}

}  // namespace
}  // namespace hv
