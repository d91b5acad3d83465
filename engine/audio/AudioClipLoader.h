#pragma once
// Loads every .wav and .ogg file of a folder (content/audio/) as an
// AudioClip asset named after the file without its extension.
//
// A file that cannot be read is one error line naming it, and its clip is
// still added, empty: scenes that refer to it load, and playing it is
// silent. A reference to a clip with no file at all gets the same treatment
// (MissingClip, installed as the AudioClip type's missing-asset hook).

#include <filesystem>
#include <string>

namespace Engine {

class AssetDatabase;
class Object;

void LoadAudioClips(AssetDatabase& assets, const std::filesystem::path& folder);
Object* MissingClip(const std::string& name);

}  // namespace Engine
