// Writes the generated music and sound effects as 16-bit mono WAV files.
#include "tools/assetgen/AudioAssets.h"
#include "tools/assetgen/AssetGen.h"

#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Files.h"

#include <string_view>

namespace {

void GenerateAudio(const std::filesystem::path& outRoot)
{
    for (const auto& asset : assetgen::BuildAudioAssets()) {
        auto bytes = engine::WavFile::Encode(asset.Samples, engine::ClipFrequency);
        // For example, "Music/VexoOverdrive" becomes Music/VexoOverdrive.wav under the root.
        std::filesystem::path file = outRoot / (asset.Path + ".wav");
        // Creates the clip's folder before the write; one that already exists is no error.
        std::filesystem::create_directories(file.parent_path());
        // The explicit length matters: WAV data contains zero bytes.
        engine::Files::WriteAtomic(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
}

// Registers the generator during static initialization, before main runs.
assetgen::Family audioFamily("audio", &GenerateAudio);

} // namespace
