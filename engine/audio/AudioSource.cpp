/*
 * Passes play and stop requests from sources to the current audio device and records each in a
 * history. Until a device is set, a silent one stands in and judges from clip lengths and real
 * time whether a source would still be sounding. The device, history and clip lengths belong to
 * the current engine's context, so a current engine is needed even when a source is destroyed.
 */
#include "engine/audio/AudioSource.h"

#include <map>
#include <unordered_map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// Plays nothing; a source counts as playing for its clip's length (real time), until
// stopped when the length is unknown, and for ever when it loops.
class SilentDevice final : public IAudioDevice {
public:
    void Play(AudioSource& source) override {
        // Loop flag and clip name are copied, so changing the source later does not affect what is
        // already playing. Playing again restarts the clock.
        m_playing[&source] = Entry{Time::RealTimeSinceStartup(), source.loop, source.clip};
    }
    void Stop(AudioSource& source) override { m_playing.erase(&source); }
    bool IsPlaying(const AudioSource& source) const override {
        auto it = m_playing.find(&source);
        if (it == m_playing.end()) return false;
        if (it->second.loop) return true;
        // Looked up at each query, so a length learned after Play still counts. A 1.5 second clip
        // started at 10 ends at 11.5.
        const float length = Audio::ClipLength(it->second.clip);
        return length <= 0 || Time::RealTimeSinceStartup() - it->second.start < length;
    }
    // Entries are keyed by address; one left behind could pass for a new source created at the
    // same place.
    void Forget(const AudioSource& source) override { m_playing.erase(&source); }

private:
    struct Entry {
        double start;
        bool loop;
        std::string clip;
    };
    std::unordered_map<const AudioSource*, Entry> m_playing;
};

struct State {
    SilentDevice silent;
    // Points into this same object, so a State must not be copied or moved.
    IAudioDevice* device = &silent;
    std::vector<Audio::Event> history;
    std::map<std::string, float> lengths;
    std::function<float(const std::string&)> lengthSource;
    std::map<std::string, float> sourcedLengths;  // what lengthSource answered
};
State& S() { return Engine::Current().Context().Get<State>(); }

// The history is for tests and the headless driver; a long session keeps the recent part.
constexpr size_t kHistoryLimit = 4096;

}  // namespace

AudioSource::~AudioSource() { Audio::Device().Forget(*this); }

void AudioSource::Play() {
    Audio::Record(Audio::Event::Kind::Play, clip);
    Audio::Device().Play(*this);
}

void AudioSource::Stop() {
    Audio::Record(Audio::Event::Kind::Stop, clip);
    Audio::Device().Stop(*this);
}

bool AudioSource::IsPlaying() const { return Audio::Device().IsPlaying(*this); }

// The device is not owned and must outlive its use here; null brings back the silent one. Sounds
// in progress are not handed over.
void Audio::SetDevice(IAudioDevice* device) noexcept { S().device = device ? device : &S().silent; }

IAudioDevice& Audio::Device() noexcept { return *S().device; }

const std::vector<Audio::Event>& Audio::History() noexcept { return S().history; }

void Audio::ClearHistory() noexcept { S().history.clear(); }

void Audio::Record(Event::Kind kind, const std::string& clip) {
    auto& h = S().history;
    // Dropping the older half at once means entries are shifted only once in 2048 records, not on
    // every one.
    if (h.size() >= kHistoryLimit) h.erase(h.begin(), h.begin() + kHistoryLimit / 2);
    h.push_back(Event{kind, clip, Time::FrameCount()});
}

void Audio::SetClipLength(const std::string& clip, float seconds) { S().lengths[clip] = seconds; }

// Lengths set by hand win over the source's answers, and 0 means unknown.
float Audio::ClipLength(const std::string& clip) {
    State& s = S();
    if (auto it = s.lengths.find(clip); it != s.lengths.end()) return it->second;
    if (!s.lengthSource) return 0;
    // An answer of 0 is remembered too, so the source is asked once per clip.
    auto [it, added] = s.sourcedLengths.try_emplace(clip, 0.f);
    if (added) it->second = s.lengthSource(clip);
    return it->second;
}

void Audio::SetClipLengthSource(std::function<float(const std::string& clip)> source) {
    S().lengthSource = std::move(source);
    // Answers from the previous source are dropped; lengths set by hand stay.
    S().sourcedLengths.clear();
}

}  // namespace engine
