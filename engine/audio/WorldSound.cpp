/*
 * Links behaviours to the scene's sound service, which AudioOf reaches through the service set.
 * World cues carry the position of the behaviour's entity, interface cues none.
 */
#include "engine/audio/WorldSound.h"

#include "engine/audio/Audio.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/ServiceSet.h"

namespace sh {

void AudioListener::Update() {
    if (!camera_) camera_ = Ref<Camera>(Camera::Main(GetScene()));
    Listener listener;
    listener.position = GetEntity().Position();  // which sounds are heard, watched or not
    // View is applied first, then projection, hence this order. Without a camera the last matrix
    // stays, at first the identity.
    if (camera_ && Watched()) viewProjection_ = camera_->Projection(GetScreen()) * camera_->View();
    listener.viewProjection = viewProjection_;
    AudioOf(*this).SetListener(listener);
}

void CueOnStart::Start() { PlayCueAt(*this, cue); }

Audio& AudioOf(const Behaviour& b) { return b.GetScene().Services().GetAudio(); }

void PlayCueAt(const Behaviour& from, std::string_view cue) { AudioOf(from).PlayAt(cue, from.GetEntity().Position()); }

void PlayInterfaceCue(const Behaviour& from, std::string_view cue) { AudioOf(from).PlayInterface(cue); }

}  // namespace sh
