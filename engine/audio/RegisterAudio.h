#pragma once

namespace Engine {
class Registry;
// Registers AudioClip, AudioMixer, AudioMixerGroup and AudioSource.
void RegisterAudio(Registry& registry);
}  // namespace Engine
