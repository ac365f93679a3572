/*
 * Finds, reads and caches asset files by resource path. The public loads and the reader's
 * ReferencedFile go through Fetch, which answers from the cache or reads the file with AssetReader
 * or a registered loader and then answers from the new entry. An entry's state tells nested loads
 * how far a file has come, which is how cycles are either allowed or refused. Root, entries and
 * loaders live in one Cache that all the functions share.
 */
#include "platform/assets/Assets.h"

#include "platform/assets/AssetReader.h"
#include "platform/assets/AssetReference.h"
#include "platform/log/EngineLog.h"
#include "platform/scene/TypeInfo.h"

#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace Platform
{
namespace
{
enum class EntryState
{
    Building,  // objects are being made; nothing may use the file yet
    Resolving, // objects exist; their references are being filled
    Ready,
    Failed // problems were logged when it was read
};

// A new entry starts as Building, so merely creating it in the map marks its file as being read.
struct Entry
{
    EntryState state = EntryState::Building;
    std::shared_ptr<AssetFile> file;
};

enum class FetchStatus
{
    Ok,
    Missing,
    InvalidPath,
    Failed,
    Busy
};

struct Cache
{
    std::filesystem::path root = VERDALUNE_ASSETS_DIR;
    // A map: entries must stay where they are while nested loads add more.
    std::map<std::string, Entry, std::less<>> entries;
    std::vector<std::pair<std::string, Assets::LoaderDelegate>> loaders;
};

// The function-local static is built on first use, so a loader may be registered during static
// initialisation, whatever the order.
Cache& State()
{
    static Cache cache;
    return cache;
}

bool ReadText(const std::filesystem::path& aFile, std::string& aText)
{
    // Binary mode leaves line ends as they are, so offsets into the text are also offsets into the
    // file.
    std::ifstream in(aFile, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    // An empty file sets failbit on `buffer` only, so it counts as read and leaves aText empty.
    buffer << in.rdbuf();
    aText = std::move(buffer).str();
    return !in.bad();
}

void LogErrors(const std::vector<AssetError>& aErrors)
{
    for (const AssetError& error : aErrors)
        EngineLog::Error(error.ToString());
}

// Runs both reader passes and moves the entry's state along with them. The file is published in
// the entry between the passes: if A refers to B and B refers back to A, a fetch of A with
// aComplete false finds A as Resolving and gets its objects.
void ReadJsonFile(const std::string& aPath, const std::filesystem::path& aFile, Entry& aEntry)
{
    const std::string label = aFile.string();
    std::string text;
    if (!ReadText(aFile, text))
    {
        EngineLog::Error(label + ": can't read the file.");
        aEntry.state = EntryState::Failed;
        return;
    }
    AssetReader reader(aPath, label);
    bool ok = false;
    try
    {
        ok = reader.Build(text);
        aEntry.file = reader.File();
        aEntry.state = EntryState::Resolving;
        // Resolve stands first in the condition so that it runs even when Build failed, and the
        // problems of both passes are logged together.
        ok = reader.Resolve() && ok;
    }
    catch (const std::exception& e)
    {
        EngineLog::Error(label + ": reading failed: " + e.what());
        // An exception from Resolve would otherwise leave the true that Build returned.
        ok = false;
    }
    for (const AssetError& warning : reader.Warnings())
        EngineLog::Warning(warning.ToString());
    LogErrors(reader.Errors());
    // A failed file stays in its entry, which keeps alive the objects that others fetched while it
    // was Resolving, but Fetch no longer hands it out.
    aEntry.state = ok ? EntryState::Ready : EntryState::Failed;
}

// Goes straight from Building to Ready or Failed, as there is no second pass. The asset is wrapped
// in an AssetFile so that lookups treat it like one read from JSON.
void ReadWithLoader(const std::string& aPath, const std::filesystem::path& aFile,
                    const Assets::LoaderDelegate& aLoader, Entry& aEntry)
{
    std::shared_ptr<DataAsset> asset;
    try
    {
        asset = aLoader(aFile, aPath);
    }
    catch (const std::exception& e)
    {
        EngineLog::Error(aFile.string() + ": reading failed: " + e.what());
    }
    // Null means that the loader gave up or threw. The failure is cached, so the loader is not
    // tried again until the entry is replaced or cleared.
    if (asset == nullptr)
    {
        aEntry.state = EntryState::Failed;
        return;
    }
    asset->name = aPath;
    aEntry.file = std::make_shared<AssetFile>();
    aEntry.file->resourcePath = aPath;
    aEntry.file->filePath = aFile.string();
    aEntry.file->asset = std::move(asset);
    aEntry.state = EntryState::Ready;
}

// The file for aPath from the cache, reading it on first use.
FetchStatus Fetch(std::string_view aPath, bool aComplete, const AssetFile*& aFile)
{
    aFile = nullptr;
    if (!IsValidResourcePath(aPath))
        return FetchStatus::InvalidPath;
    Cache& cache = State();
    if (auto it = cache.entries.find(aPath); it != cache.entries.end())
    {
        const Entry& entry = it->second;
        if (entry.state == EntryState::Failed)
            return FetchStatus::Failed;
        // If template A nests B and B nests A, the inner request finds A still Building and gets
        // Busy. A Resolving file is refused only to callers that need its references filled.
        if (entry.state == EntryState::Building || (aComplete && entry.state == EntryState::Resolving))
            return FetchStatus::Busy;
        aFile = entry.file.get();
        return FetchStatus::Ok;
    }

    const std::string path(aPath);
    const std::filesystem::path jsonFile = cache.root / (path + ".json");
    std::error_code ignored;
    if (std::filesystem::is_regular_file(jsonFile, ignored))
    {
        // The entry must exist before reading starts; without it a file that nests itself would be
        // read again and again without end.
        Entry& entry = cache.entries[path];
        ReadJsonFile(path, jsonFile, entry);
        // The read left the entry Ready or Failed, so this second call ends in the cache branch
        // above, which turns the state into a status.
        return Fetch(aPath, aComplete, aFile);
    }
    for (const auto& [extension, loader] : cache.loaders)
    {
        const std::filesystem::path file = cache.root / (path + extension);
        if (std::filesystem::is_regular_file(file, ignored))
        {
            Entry& entry = cache.entries[path];
            ReadWithLoader(path, file, loader, entry);
            return Fetch(aPath, aComplete, aFile);
        }
    }
    // Nothing is cached for a missing file, so one that is created later is found by the next
    // call.
    return FetchStatus::Missing;
}

// The wording has no full stop because it is also used inside a longer sentence, as in
// FetchForCaller.
std::string Describe(FetchStatus aStatus, std::string_view aPath)
{
    const std::string path(aPath);
    switch (aStatus)
    {
    case FetchStatus::Missing:
        return "`" + path + "` does not exist (no " + (State().root / (path + ".json")).string() + ")";
    case FetchStatus::InvalidPath:
        return "\"" + path + "\" is not a resource path (relative, '/'-separated, without extension)";
    case FetchStatus::Failed:
        return "`" + path + "` failed to load (its problems are logged above)";
    case FetchStatus::Busy:
        return "`" + path + "` contains itself through nested templates";
    case FetchStatus::Ok:
        break;
    }
    return {};
}

// Logs what callers can't tell apart from a missing file themselves.
const AssetFile* FetchForCaller(std::string_view aPath)
{
    const AssetFile* file = nullptr;
    const FetchStatus status = Fetch(aPath, true, file);
    if (status == FetchStatus::InvalidPath || status == FetchStatus::Busy)
        EngineLog::Error("Can't load " + Describe(status, aPath) + ".");
    return file;
}

// Overwrites whatever entry the path had, even a Failed one, and marks it Ready without any
// reading. A refused path leaves the cache as it was.
void Store(std::string aPath, std::shared_ptr<AssetFile> aFile)
{
    if (!IsValidResourcePath(aPath))
    {
        EngineLog::Error("Can't add an asset at \"" + aPath + "\": not a resource path.");
        return;
    }
    Entry& entry = State().entries[std::move(aPath)];
    entry.state = EntryState::Ready;
    entry.file = std::move(aFile);
}
} // namespace

// Entries are keyed by paths relative to the root, so they would name the wrong files once it
// changes. Registered loaders stay.
void Assets::SetRoot(const std::filesystem::path& aRoot)
{
    State().root = aRoot;
    Clear();
}

const std::filesystem::path& Assets::Root()
{
    return State().root;
}

const DataAsset* Assets::LoadAsset(std::string_view aPath, const TypeInfo& aType)
{
    const AssetFile* file = FetchForCaller(aPath);
    if (file == nullptr)
        return nullptr;
    if (file->asset == nullptr)
    {
        EngineLog::Error("Can't load `" + std::string(aPath) + "` as a data asset: " + file->filePath +
                         " holds none.");
        return nullptr;
    }
    // This check is what makes the static_cast in Load<T> valid.
    if (!file->asset->GetType().IsA(aType))
    {
        EngineLog::Error("Can't load `" + std::string(aPath) + "` as a `" + aType.name + "`: it is a `" +
                         file->asset->GetType().name + "`.");
        return nullptr;
    }
    return file->asset.get();
}

SceneObject* Assets::LoadTemplate(std::string_view aPath)
{
    const std::size_t hash = aPath.find('#');
    // Without '#' the whole path is the resource and FindObject gets an empty name. For "#Lobby"
    // the resource is empty, which is logged as an invalid path.
    const std::string_view resource = aPath.substr(0, hash);
    const AssetFile* file = FetchForCaller(resource);
    if (file == nullptr)
        return nullptr;
    std::string problem;
    SceneObject* object = file->FindObject(
        hash == std::string_view::npos ? std::string_view() : aPath.substr(hash + 1), problem);
    if (object == nullptr)
        EngineLog::Error("Can't load template `" + std::string(aPath) + "`: " + problem + ".");
    return object;
}

const AssetFile* Assets::LoadFile(std::string_view aPath)
{
    return FetchForCaller(aPath);
}

bool Assets::Exists(std::string_view aPath)
{
    if (!IsValidResourcePath(aPath))
        return false;
    const Cache& cache = State();
    // An entry counts in whatever state it is, so a file that failed to load still exists, and so
    // does an asset added in code without a file.
    if (cache.entries.find(aPath) != cache.entries.end())
        return true;
    std::error_code ignored;
    const std::string path(aPath);
    if (std::filesystem::is_regular_file(cache.root / (path + ".json"), ignored))
        return true;
    for (const auto& [extension, loader] : cache.loaders)
        if (std::filesystem::is_regular_file(cache.root / (path + extension), ignored))
            return true;
    return false;
}

void Assets::RegisterLoader(std::string aExtension, LoaderDelegate aLoader)
{
    // The size test refuses "" and "." and must come first, since front() needs a character.
    if (aExtension.size() < 2 || aExtension.front() != '.' || aExtension == ".json")
    {
        EngineLog::Error("Can't register an asset loader for \"" + aExtension +
                         "\": expected an extension such as "
                         "\".png\" other than \".json\".");
        return;
    }
    // Registering an extension again swaps the loader in place, so it keeps its rank in the search
    // order. Files already cached are not read again.
    for (auto& [extension, loader] : State().loaders)
        if (extension == aExtension)
        {
            loader = std::move(aLoader);
            return;
        }
    State().loaders.emplace_back(std::move(aExtension), std::move(aLoader));
}

void Assets::Add(std::string aPath, std::shared_ptr<DataAsset> aAsset)
{
    if (aAsset == nullptr)
        return;
    aAsset->name = aPath;
    auto file = std::make_shared<AssetFile>();
    file->resourcePath = aPath;
    file->filePath = "(made in code)";
    file->asset = std::move(aAsset);
    // The path is moved only here, after the copies for the asset's name and the file's
    // resourcePath were taken.
    Store(std::move(aPath), std::move(file));
}

void Assets::AddTemplate(std::string aPath, std::unique_ptr<SceneObject> aTemplate)
{
    if (aTemplate == nullptr)
        return;
    auto file = std::make_shared<AssetFile>();
    file->resourcePath = aPath;
    file->filePath = "(made in code)";
    file->objects.push_back(std::move(aTemplate));
    Store(std::move(aPath), std::move(file));
}

// Call it only between loads: ReadJsonFile and ReadWithLoader hold a reference to their entry
// while they read. The root and the loaders are kept.
void Assets::Clear()
{
    State().entries.clear();
}

// Hands the reason back instead of logging it, unlike FetchForCaller, so the reader can report it
// with the place of the reference.
const AssetFile* Assets::ReferencedFile(std::string_view aPath, bool aComplete, std::string& aProblem)
{
    const AssetFile* file = nullptr;
    const FetchStatus status = Fetch(aPath, aComplete, file);
    if (file == nullptr)
        aProblem = Describe(status, aPath);
    return file;
}
} // namespace Platform
