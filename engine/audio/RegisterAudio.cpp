/*
 * Enters the audio types in the registry under the names scenes and assets can refer to; AudioClip
 * alone also gets a missingAsset function, MissingClip.
 */
#include "engine/audio/RegisterAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Registry.h"

namespace Engine {

void RegisterAudio(Registry& registry) {
    registry.Type<AudioClip>("AudioClip").missingAsset = &MissingClip;
    registry.Type<AudioMixer>("AudioMixer");
    registry.Type<AudioMixerGroup>("AudioMixerGroup");
    registry.Type<AudioSource>("AudioSource");
}

}  // namespace Engine
