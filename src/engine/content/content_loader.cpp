// Loading the content folder into the asset database (see asset_database.h).

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/content/asset_database.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_checks.h"
#include "engine/content/json_reader.h"
#include "engine/content/operations.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/platform/file_store.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The largest shipped file, the player template, weighs 165 KB; one a hundred times that is a
// mistake, and is refused before it is read.
constexpr std::size_t kMaxContentFileBytes = 16 << 20;

// A template or scene asset: the root objects live in the engine as template objects.
class TreeAsset final : public Asset {
 public:
  // Reports SceneObject, the type data() points at, rather than the asset class itself.
  [[nodiscard]] std::type_index type() const override { return typeid(SceneObject); }
  // Gives the first root only: for a template that is its one root, for a scene just the first of
  // possibly several. The result is null when the file's root list was missing or malformed, or
  // when a template's root could not be built.
  [[nodiscard]] void* data() override { return roots.empty() ? nullptr : roots.front(); }
  void Reflect(Visitor& /*visitor*/) override {}
  std::vector<SceneObject*> roots;
};

// Words the "found ..." half of the type errors, article included. The default branch covers the
// library's separate signed, unsigned and floating number kinds, which a content author sees as
// one.
std::string TypeNameOf(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

}  // namespace

// Joins file, JSON path and message with ": ", as in "levels/a.json: $.objects[0].layer: unknown
// layer 'x' ...". A problem of the whole file has an empty path, and that part is then left out
// with its separator.
std::string ContentError::ToString() const {
  std::string out = file;
  if (!path.empty())
    out += ": " + path;
  out += ": " + message;
  return out;
}

// Builds the objects of every file first (so that references between files resolve),
// then reads every field.
class ContentLoader final : public JsonReferenceReader {
 public:
  // The loader lives for one load and keeps references only; the finished assets end up in the
  // database and the objects in the engine.
  ContentLoader(AssetDatabase& db, Engine& engine) : db_(db), engine_(engine) {}

  std::vector<ContentError> Load(const std::string& folder);

  // These three are called back by the JSON reader while it fills fields, and answer with an error
  // message, or an empty string for success. They have no path parameter: the tree that "#" refers
  // to comes from currentRoots_ and currentIsScene_, which must be set before a document is read.
  std::string ReadRef(const Json& value, RefBase& ref) override;
  std::string ReadAssetRef(const Json& value, AssetRefBase& ref) override;
  std::string ReadCallList(const Json& value, CallList& calls) override;

 private:
  // One parsed file. The pending lists below keep pointers to it and into its json, so it is held
  // by unique_ptr, stays at one address when the file list is sorted or moved, and must not have
  // its json changed during the load.
  struct File {
    std::string file;       // "levels/a.json"
    std::string assetPath;  // "levels/a"
    Json json;
  };
  // A component that exists but whose fields are still unread. `node` points into the file's json
  // and `roots` into rootLists_; the root list may still be incomplete when this is queued, and is
  // read only once the trees are built.
  struct PendingComponent {
    Component* component;
    const Json* node;
    std::string jsonPath;
    const File* file;
    const std::vector<SceneObject*>* roots;
    bool scene;
  };
  // A record whose fields are still unread. The asset is owned by its entry in the database, and
  // moving that entry into the map does not move the asset itself.
  struct PendingRecord {
    Asset* asset;
    const File* file;
  };
  // An object made from a template ("template": "@path"), filled once every component
  // has been read.
  struct PendingInstance {
    SceneObject* object;
    std::string templatePath;
    const File* file;
    std::string jsonPath;
    // Whether the instance's own node has these members. CopyInstance takes the template root's
    // value for those that were not given, so an explicit "active": true is kept even if the
    // template is inactive. Position, rotation and scale have no such flag.
    bool named, activeGiven, layerGiven;
  };
  void ResolveInstances();
  // A "#path" that leads into an object made from a template can only be resolved once
  // the template's contents are copied in; such references wait for that.
  struct DeferredRef {
    RefBase* ref;
    Json value;
    const std::vector<SceneObject*>* roots;
    bool scene;
    const File* file;
    std::string jsonPath;
  };
  std::string AssignRef(const Json& value, SceneObject* object, RefBase& ref) const;
  void ResolveDeferredRefs();
  std::vector<DeferredRef> deferredRefs_;
  // The component being read now, which ReadRef needs to postpone a reference and to report it
  // later. It is null while records are read, so their references are never postponed.
  const PendingComponent* currentComponent_ = nullptr;

  void Error(const File& f, std::string path, std::string message) {
    errors_.push_back({f.file, std::move(path), std::move(message)});
  }
  // The stages of Load, in order.
  std::vector<std::unique_ptr<File>> ReadFiles(const std::string& folder);
  // Reads and parses one file; on failure the file is null and `error` says why. Touches
  // nothing of the loader: files are read on several threads at once.
  struct ReadOutcome {
    std::unique_ptr<File> file;
    ContentError error;
  };
  static ReadOutcome ReadFile(const std::filesystem::path& path, const std::string& folder);
  void ReadLayerNames(const std::vector<std::unique_ptr<File>>& files);
  void ReadLayerTable(const File& f);
  void ReadLayerCollisions(const File& f, const Json& list);
  void CreateAsset(const File& f);
  void ReadRecordFields();
  void ValidateRecords();
  void ReadComponentFields();

  std::unique_ptr<Asset> BuildTree(const File& f, bool scene);
  void BuildSceneRoots(const File& f, std::vector<SceneObject*>& roots);
  void BuildTemplateRoot(const File& f, std::vector<SceneObject*>& roots);
  SceneObject* BuildObject(const File& f, const Json& node, const std::string& path,
                           SceneObject* parent, const std::vector<SceneObject*>* roots, bool scene);
  std::string ReadObjectName(const File& f, const Json& node, const std::string& path);
  void ReadObjectHeader(const File& f, const Json& node, const std::string& path,
                        SceneObject& object);
  void ReportUnknownMembers(const File& f, const std::string& path, const Json& node,
                            std::initializer_list<std::string_view> known);
  // Objects and levels of children of a tree once `source`'s contents are copied in.
  struct TreeShape {
    std::size_t objects = 0;
    int height = 0;
  };
  TreeShape ShapeOf(const SceneObject& source);
  std::string CheckInstance(const PendingInstance& p, const SceneObject* source);
  void CopyInstance(const PendingInstance& p, const SceneObject& source);
  // Shapes of parentless sources only. An entry is never renewed, so ShapeOf may be asked about a
  // template only after its own instances have been filled.
  std::map<const SceneObject*, TreeShape> shapes_;
  // Objects per file: counted up by BuildObject for the nodes written in the file, then by
  // CopyInstance for what the templates add.
  std::map<const File*, std::size_t> objectCounts_;
  // Trees that reached kMaxObjectsPerTree: no copy is made of them.
  std::set<std::string> overfull_;
  void QueueInstance(const File& f, const Json& node, const std::string& path, SceneObject& object);
  void BuildComponents(const File& f, const Json& list, const std::string& path,
                       SceneObject& object, const std::vector<SceneObject*>* roots, bool scene);
  void BuildComponent(const File& f, const Json& c, const std::string& path, SceneObject& object,
                      const std::vector<SceneObject*>* roots, bool scene);
  void BuildChildren(const File& f, const Json& list, const std::string& path, SceneObject& object,
                     const std::vector<SceneObject*>* roots, bool scene);

  // A call's message, or empty once `call` is filled.
  std::string ReadCall(const Json& c, PersistentCall& call);
  std::string ReadCallArgument(ArgKind kind, const Json& arg, PersistentCall& call) const;
  SceneObject* ResolveLocal(std::string_view path, std::string& error) const;
  std::string ResolveObject(const Json& value, SceneObject*& out) const;

  AssetDatabase& db_;
  Engine& engine_;
  // Collected by the main thread only. The reader threads return their errors in a ReadOutcome, so
  // no lock is needed here.
  std::vector<ContentError> errors_;
  std::vector<PendingComponent> components_;
  std::vector<PendingRecord> records_;
  std::vector<physics::LayerCollisions> layerCollisions_;  // the LayerTable's matrix
  std::vector<PendingInstance> instances_;
  // Held through pointers because pending components and references keep the address of their
  // list, which must not move when this vector grows with the next tree.
  std::vector<std::unique_ptr<std::vector<SceneObject*>>> rootLists_;
  // The tree whose fields are being read ("#" references resolve in it).
  const std::vector<SceneObject*>* currentRoots_ = nullptr;
  bool currentIsScene_ = false;
};

// Waits for the releaser thread before a new load starts, since Load hands its parsed files over
// for release at its end. The per-file cap is applied last, on the complete list, so errors from
// different stages of one file count together.
std::vector<ContentError> AssetDatabase::LoadFolder(const std::string& folder) {
  WaitForRelease();
  ContentLoader loader(*this, engine_);
  return content::CapErrorsPerFile(loader.Load(folder));
}

// The order of the stages matters. Layer names are needed to build objects, assets and objects
// must exist before references to them are read, and instances are filled after the components
// they copy have been read. References into those copies can only be resolved last. A bad file
// adds errors but does not stop the others.
std::vector<ContentError> ContentLoader::Load(const std::string& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    errors_.push_back({folder, "", "content folder not found (pass --content DIR)"});
    return errors_;
  }
  std::vector<std::unique_ptr<File>> files = ReadFiles(folder);
  ReadLayerNames(files);
  for (const auto& f : files)
    CreateAsset(*f);
  ReadRecordFields();
  ValidateRecords();
  ReadComponentFields();
  ResolveInstances();
  ResolveDeferredRefs();
  // Files stay alive only for this load: nothing may point into them afterwards.
  components_.clear();
  // Both lists hold raw pointers to the files or into their json, so they are emptied before the
  // files are handed over.
  records_.clear();
  // Takes ownership of the parsed files, which this function must not touch after the move.
  db_.ReleaseLater(std::move(files));
  return errors_;
}

namespace {

// Threads that read the content files: the parse is most of a start's work and every file
// stands alone. A browser build without threads reads them one after the other.
unsigned ReaderThreads(std::size_t files) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  (void)files;
  return 1;
#else
  constexpr unsigned kMaxThreads = 6;
  constexpr std::size_t kFilesPerThread = 16;  // fewer are not worth a thread
  // The standard lets hardware_concurrency return 0 when the number is unknown; that counts as one
  // core.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // Rounds up: 40 files give (40 + 15) / 16 = 3 threads, 96 give (96 + 15) / 16 = 6, and larger
  // folders stay at 6. The core count may lower that further.
  const auto wanted = static_cast<unsigned>(
      std::min<std::size_t>(kMaxThreads, (files + kFilesPerThread - 1) / kFilesPerThread));
  // An empty folder gives 0 wanted threads; the result is still at least 1, for the calling
  // thread.
  return std::max(1u, std::min(cores, wanted));
#endif
}

// Calls work(i) for every i below count, on `threads` threads (this one included).
template <class Work>
void ForEachParallel(std::size_t count, unsigned threads, const Work& work) {
  // The shared counter hands out the indices, so each is taken by exactly one thread, and a thread
  // that finishes a small file goes straight on to the next index.
  std::atomic<std::size_t> next{0};
  auto run = [&] {
    for (std::size_t i = next++; i < count; i = next++)
      work(i);
  };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  (void)threads;
  run();
#else
  std::vector<std::thread> helpers;
  // Starts at 1 because the calling thread does a share of the work itself.
  for (unsigned t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(run);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running share the work
    }
  }
  // Even if no helper could be started, this call alone gets through the whole count.
  run();
  // The helpers hold references to `next`, `work` and `count`, so they must have ended before this
  // function returns. The join also makes their results visible to the caller.
  for (std::thread& h : helpers)
    h.join();
#endif
}

}  // namespace

// Walks the folder, reads the files in parallel, then collects the results on this thread. The
// outcomes are stored by walk position rather than by finishing order, so thread timing changes
// neither the errors' order nor the files' order.
std::vector<std::unique_ptr<ContentLoader::File>> ContentLoader::ReadFiles(
    const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> paths;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    std::error_code entryError;  // `ec` is the walk's own: an odd entry must not end it
    if (it->path().extension() != ".json" || it->is_directory(entryError))
      continue;
    paths.push_back(it->path());
  }
  // The biggest files first, so that no thread is left with a big one at the end.
  std::vector<std::uintmax_t> sizes(paths.size());
  // Sizes are fetched once, ahead of the sort, so the comparison stays consistent even if a file
  // changes meanwhile. A size that cannot be read counts as 0, which only moves the file towards
  // the end; the read itself reports any real problem.
  for (std::size_t i = 0; i < paths.size(); ++i) {
    std::error_code sizeError;
    const std::uintmax_t size = fs::file_size(paths[i], sizeError);
    sizes[i] = sizeError ? 0 : size;
  }
  // Sorts indices instead of paths, to keep the walk order for the outcomes. With sizes {5, 90,
  // 20} the order becomes {1, 2, 0}: path 1 is handed out first, and its result still lands in
  // outcomes[1].
  std::vector<std::size_t> order(paths.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
  // Sized in full before the threads start. As `order` holds each index once, no two threads write
  // the same element and the vector never reallocates under them.
  std::vector<ReadOutcome> outcomes(paths.size());
  ForEachParallel(order.size(), ReaderThreads(order.size()),
                  [&](std::size_t i) { outcomes[order[i]] = ReadFile(paths[order[i]], folder); });
  // Errors in the order the folder was walked, as when the files were read one by one.
  std::vector<std::unique_ptr<File>> files;
  files.reserve(outcomes.size());
  for (ReadOutcome& o : outcomes) {
    if (o.file)
      files.push_back(std::move(o.file));
    else
      errors_.push_back(std::move(o.error));
  }
  // The order of a directory walk depends on the file system. Sorting by name makes the later
  // stages, and the errors they add, run in the same order on different machines.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a->file < b->file; });
  return files;
}

ContentLoader::ReadOutcome ContentLoader::ReadFile(const std::filesystem::path& path,
                                                   const std::string& folder) {
  ReadOutcome out;
  auto f = std::make_unique<File>();
  // Named as found: a link is not followed to wherever it leads.
  f->file = path.lexically_relative(folder).generic_string();
  // Cuts the five characters of ".json", so "levels/a.json" becomes "levels/a". ReadFiles passes
  // only paths with that extension, which this relies on.
  f->assetPath = f->file.substr(0, f->file.size() - 5);
  const FileRead read = ReadRegularFile(path.string(), kMaxContentFileBytes);
  if (!read) {
    out.error = {f->file, "", "cannot read the file: " + read.error};
    return out;
  }
  // `at` stays empty if the text is not JSON at all, and the error then names only the file.
  if (std::string at, problem; !content::ParseJson(read.text, f->json, at, problem)) {
    out.error = {f->file, std::move(at), std::move(problem)};
    return out;
  }
  out.file = std::move(f);
  return out;
}

// Layer names come before everything else: objects name their layer.
void ContentLoader::ReadLayerNames(const std::vector<std::unique_ptr<File>>& files) {
  for (const auto& f : files) {
    const Json& j = f->json;
    if (!j.is_object() || !j.contains("type") || j["type"] != "LayerTable")
      continue;
    ReadLayerTable(*f);
  }
  // Without a table there is still one layer, so the engine gets a non-empty list and "Default" is
  // a name objects can use.
  if (db_.layerNames_.empty())
    db_.layerNames_.push_back("Default");
  // Built only after the files have been searched, because the ignored collisions refer to layers
  // by name and are checked against the full list of names.
  physics::LayerTable table(db_.layerNames_, layerCollisions_);
  if (!layerCollisions_.empty()) {
    if (std::optional<std::string> problem = table.Validate()) {
      // With the record type registered, reading the record reports it.
      for (const auto& f : files) {
        if (!db_.recordTypes_.contains("LayerTable") && f->json.is_object() &&
            f->json.value("type", "") == "LayerTable")
          Error(*f, "$.ignoredCollisions", *problem);
      }
      // Falls back to the names alone, so a bad collision list does not cost the objects their
      // layers.
      table = physics::LayerTable(db_.layerNames_);
    }
  }
  engine_.SetLayers(std::move(table));
}

void ContentLoader::ReadLayerTable(const File& f) {
  const Json& j = f.json;
  // The files arrive sorted by path, so of two tables in one folder the names come from the first
  // that supplies any; the later one is reported and not merged.
  if (!db_.layerNames_.empty()) {
    Error(f, "$.type", "a second LayerTable; keep one table of layer names");
    return;
  }
  const Json* layers = j.contains("layers") ? &j["layers"] : nullptr;
  if (layers == nullptr || !layers->is_array()) {
    Error(f, "$.layers", "expected an array of layer names");
    return;
  }
  ReportUnknownMembers(f, "$", j, {"type", "layers", "ignoredCollisions"});
  for (const Json& name : *layers) {
    if (name.is_string())
      db_.layerNames_.push_back(name.get<std::string>());
  }
  if (j.contains("ignoredCollisions"))
    ReadLayerCollisions(f, j["ignoredCollisions"]);
}

void ContentLoader::ReadLayerCollisions(const File& f, const Json& list) {
  if (!list.is_array()) {
    Error(f, "$.ignoredCollisions", "expected an array of {\"layer\": name, \"ignores\": [names]}");
    return;
  }
  // A malformed entry is reported and skipped while the rest are still read. Whether the names are
  // real layers is not checked here but by Validate in ReadLayerNames, once the names are
  // complete.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    const std::string path = "$.ignoredCollisions[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("layer") || !entry["layer"].is_string() ||
        !entry.contains("ignores") || !entry["ignores"].is_array()) {
      Error(f, path, "expected {\"layer\": name, \"ignores\": [names]}");
      continue;
    }
    ReportUnknownMembers(f, path, entry, {"layer", "ignores"});
    physics::LayerCollisions collisions{entry["layer"].get<std::string>(), {}};
    for (const Json& name : entry["ignores"]) {
      if (!name.is_string()) {
        Error(f, path + ".ignores", "expected layer names");
        // Drops only this name; the entry keeps its other ones.
        continue;
      }
      collisions.ignores.push_back(name.get<std::string>());
    }
    layerCollisions_.push_back(std::move(collisions));
  }
}

// The first pass: every asset and every object exists before any field is read.
void ContentLoader::CreateAsset(const File& f) {
  const Json& j = f.json;
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    Error(f, "$.type", "expected a string naming the asset type");
    return;
  }
  const std::string type = j["type"].get<std::string>();
  auto entry = std::make_unique<AssetEntry>();
  entry->path = f.assetPath;
  // For "levels/a" the name is "a". For a path without a slash, rfind gives npos, and npos + 1
  // wraps to 0, so the whole path is the name.
  entry->name = f.assetPath.substr(f.assetPath.rfind('/') + 1);
  entry->typeName = type;
  if (type == "Template" || type == "Scene") {
    entry->asset = BuildTree(f, type == "Scene");
  } else if (type == "LayerTable" && !db_.recordTypes_.contains(type)) {
    return;  // read by ReadLayerNames; no record type registered for it
  } else if (auto it = db_.recordTypes_.find(type); it != db_.recordTypes_.end()) {
    entry->asset = it->second.create();
    // The asset's address is taken before the entry is moved into the database below. That is fine
    // because the move passes on ownership and leaves the asset where it is.
    records_.push_back({entry->asset.get(), &f});
  } else {
    Error(f, "$.type", "unknown asset type '" + type + "'");
    return;
  }
  // Reached only once an asset was made. A file with a bad or unknown type leaves no entry, so
  // references to it fail with "no asset".
  db_.entries_[f.assetPath] = std::move(entry);
}

// Makes the objects of one template or scene and records its roots. The result is returned even
// after errors, with whatever could be built, so that later stages can report further problems in
// the same file.
std::unique_ptr<Asset> ContentLoader::BuildTree(const File& f, bool scene) {
  auto tree = std::make_unique<TreeAsset>();
  rootLists_.push_back(std::make_unique<std::vector<SceneObject*>>());
  std::vector<SceneObject*>& roots = *rootLists_.back();
  ReportUnknownMembers(f, "$", f.json, {"type", scene ? "objects" : "root"});
  if (scene) {
    BuildSceneRoots(f, roots);
    // Stored even when the list is empty or partly built, so FindScene finds a scene that had
    // errors.
    db_.scenes_[f.assetPath] = roots;
  } else {
    BuildTemplateRoot(f, roots);
  }
  tree->roots = roots;
  return tree;
}

void ContentLoader::BuildSceneRoots(const File& f, std::vector<SceneObject*>& roots) {
  const Json& j = f.json;
  if (!j.contains("objects") || !j["objects"].is_array()) {
    Error(f, "$.objects", "expected an array of root objects");
    return;
  }
  for (std::size_t i = 0; i < j["objects"].size(); ++i) {
    const std::string p = "$.objects[" + std::to_string(i) + "]";
    // An object that could not be built is left out of the roots, so the positions in this list
    // can differ from the indices in the file.
    if (SceneObject* o = BuildObject(f, j["objects"][i], p, nullptr, &roots, true))
      roots.push_back(o);
  }
}

void ContentLoader::BuildTemplateRoot(const File& f, std::vector<SceneObject*>& roots) {
  const Json& j = f.json;
  if (!j.contains("root") || !j["root"].is_object()) {
    Error(f, "$.root", "expected the template's root object");
    return;
  }
  // BuildObject receives the address of this list, so the slot exists from the start and is filled
  // in once the root is complete.
  roots.push_back(nullptr);  // the root is its own "#" while children build
  SceneObject* root = BuildObject(f, j["root"], "$.root", nullptr, &roots, false);
  roots[0] = root;
  // Only a template with a root is registered; instances of any other fail in CheckInstance with
  // "no template".
  if (root != nullptr)
    db_.templates_[f.assetPath] = root;
}

// The second pass reads the fields, now that every asset and object exists: records first.
void ContentLoader::ReadRecordFields() {
  for (const PendingRecord& r : records_) {
    // Records belong to no tree, so a "#" reference in one is refused by ResolveLocal.
    currentRoots_ = nullptr;
    ReadResult result = detail::ReadDocumentStrict(r.file->json, this,
                                                   [](Visitor& v, void* asset) {
                                                     if (v.BeginObject({})) {
                                                       static_cast<Asset*>(asset)->Reflect(v);
                                                       v.EndObject();
                                                     }
                                                   },
                                                   r.asset, {"type"});
    for (ReadError& e : result.errors)
      Error(*r.file, e.path, e.message);
  }
}

// A loop of its own, run after the fields of all records have been read, so a Validate that
// follows a reference to another record does not meet one that is still unread. Records that had
// read errors are validated too.
void ContentLoader::ValidateRecords() {
  for (const PendingRecord& r : records_) {
    if (std::string problem = r.asset->Validate(); !problem.empty()) {
      Error(*r.file, "$", problem);
    }
  }
}

void ContentLoader::ReadComponentFields() {
  for (const PendingComponent& c : components_) {
    // Sets the context in which ReadRef and ReadCallList resolve "#" paths; it has to match the
    // component whose document is read next.
    currentRoots_ = c.roots;
    currentIsScene_ = c.scene;
    currentComponent_ = &c;
    ReadResult result =
        detail::ReadDocumentStrict(*c.node, this,
                                   [](Visitor& v, void* component) {
                                     if (v.BeginObject({})) {
                                       static_cast<Component*>(component)->Reflect(v);
                                       v.EndObject();
                                     }
                                   },
                                   c.component, {"type", "enabled"});
    for (ReadError& e : result.errors) {
      // The reader's paths start at the component's own node. Dropping their "$" and joining turns
      // "$.speed" into "$.objects[0].components[1].speed", a path from the top of the file.
      std::string path = e.path.empty() ? c.jsonPath : c.jsonPath + e.path.substr(1);
      Error(*c.file, std::move(path), e.message);
    }
  }
  // Both point into lists owned by the loader, and components_ is emptied soon after, so they are
  // not left set.
  currentRoots_ = nullptr;
  currentComponent_ = nullptr;
}

// Applies the members that instances and ordinary objects share. A wrong value is reported and
// replaced by its default, so the object is still usable for finding more errors.
void ContentLoader::ReadObjectHeader(const File& f, const Json& node, const std::string& path,
                                     SceneObject& object) {
  auto vec3 = [&](const char* key, glm::vec3 fallback, Range range) {
    if (!node.contains(key))
      return fallback;
    const Json& v = node[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number()) {
      Error(f, path + "." + key, "expected an array of 3 numbers, found " + TypeNameOf(v));
      return fallback;
    }
    bool ok = true;
    for (std::size_t i = 0; i < 3; ++i) {
      const auto value = v[i].get<double>();
      // Compared as double, before narrowing to float. The negated form also rejects NaN, for
      // which both comparisons are false. With "rotation": [0, 4000, 0] the error is placed at
      // ".rotation[1]" and the whole rotation falls back to zero.
      if (!(value >= range.min && value <= range.max)) {
        Error(f, path + "." + key + "[" + std::to_string(i) + "]",
              "expected a number from " + std::to_string(static_cast<int>(range.min)) + " to " +
                  std::to_string(static_cast<int>(range.max)) + ", found " + v[i].dump());
        ok = false;
      }
    }
    // Checked after the loop instead of leaving at the first bad component, so that each of the
    // three gets its own error.
    if (!ok)
      return fallback;
    return glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  };
  if (node.contains("active")) {
    if (node["active"].is_boolean()) {
      object.SetActive(node["active"].get<bool>());
    } else {
      Error(f, path + ".active", "expected a boolean, found " + TypeNameOf(node["active"]));
    }
  }
  if (node.contains("layer")) {
    const Json& layer = node["layer"];
    if (layer.is_string()) {
      if (auto index = db_.LayerIndex(layer.get<std::string>())) {
        object.SetLayer(*index);
      } else {
        Error(f, path + ".layer",
              "unknown layer '" + layer.get<std::string>() +
                  "' (layers are named in the LayerTable)");
      }
    } else {
      Error(f, path + ".layer", "expected a layer name, found " + TypeNameOf(layer));
    }
  }
  Transform& t = object.transform();
  // Set even when the members are absent: position and rotation then default to 0 and scale to 1.
  t.SetLocalPosition(vec3("position", glm::vec3(0), content::kPositionRange));
  t.SetLocalRotation(math::EulerToQuat(vec3("rotation", glm::vec3(0), content::kRotationRange)));
  t.SetLocalScale(vec3("scale", glm::vec3(1), content::kScaleRange));
}

// Makes one object and, through BuildChildren, everything below it, without reading component
// fields or filling templates. Returns null if the node is no object or the file is over its
// limit. `roots` is only passed on, to be stored with the components.
SceneObject* ContentLoader::BuildObject(const File& f, const Json& node, const std::string& path,
                                        SceneObject* parent, const std::vector<SceneObject*>* roots,
                                        bool scene) {
  if (!node.is_object()) {
    Error(f, path, "expected an object, found " + TypeNameOf(node));
    return nullptr;
  }
  // Counts before creating: object number 100000 is still made, number 100001 is not. The insert
  // succeeds only the first time, so a huge file gets this error once rather than for each further
  // node.
  if (const std::size_t count = ++objectCounts_[&f]; count > content::kMaxObjectsPerTree) {
    if (overfull_.insert(f.assetPath).second) {
      Error(f, path,
            "more than " + std::to_string(content::kMaxObjectsPerTree) +
                " objects in one file; split it into templates");
    }
    return nullptr;
  }
  ReportUnknownMembers(f, path, node,
                       {"name", "active", "layer", "position", "rotation", "scale", "template",
                        "components", "children"});
  SceneObject* object = engine_.CreateTemplateObject(ReadObjectName(f, node, path), parent);
  ReadObjectHeader(f, node, path, *object);
  // An instance is only queued here, as the template it names may be in a file that has not been
  // built yet.
  if (node.contains("template")) {
    QueueInstance(f, node, path, *object);
    return object;
  }
  if (node.contains("components"))
    BuildComponents(f, node["components"], path, *object, roots, scene);
  if (node.contains("children"))
    BuildChildren(f, node["children"], path, *object, roots, scene);
  return object;
}

std::string ContentLoader::ReadObjectName(const File& f, const Json& node,
                                          const std::string& path) {
  if (!node.contains("name"))
    return "Object";
  if (!node["name"].is_string()) {
    Error(f, path + ".name", "expected a string, found " + TypeNameOf(node["name"]));
    return "Object";
  }
  return node["name"].get<std::string>();
}

// Remembers the instance for ResolveInstances. After an error nothing is queued, and the object
// stays in the tree without contents.
void ContentLoader::QueueInstance(const File& f, const Json& node, const std::string& path,
                                  SceneObject& object) {
  const Json& t = node["template"];
  // The size test comes before the index, so an empty string is not indexed, and a bare "@"
  // without a path is refused too.
  if (!t.is_string() || t.get<std::string>().size() < 2 || t.get<std::string>()[0] != '@') {
    Error(f, path + ".template", "expected a template reference \"@path\", found " + TypeNameOf(t));
  } else if (node.contains("components") || node.contains("children")) {
    Error(f, path,
          "an object made from a template takes no components or children of its "
          "own; put them in the template, or on a parent object");
  } else {
    instances_.push_back({&object, t.get<std::string>().substr(1), &f, path + ".template",
                          node.contains("name"), node.contains("active"), node.contains("layer")});
  }
}

void ContentLoader::BuildComponents(const File& f, const Json& list, const std::string& path,
                                    SceneObject& object, const std::vector<SceneObject*>* roots,
                                    bool scene) {
  if (!list.is_array()) {
    Error(f, path + ".components", "expected an array of components");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    BuildComponent(f, list[i], path + ".components[" + std::to_string(i) + "]", object, roots,
                   scene);
  }
}

// Attaches the component; its fields are read in the second pass.
void ContentLoader::BuildComponent(const File& f, const Json& c, const std::string& path,
                                   SceneObject& object, const std::vector<SceneObject*>* roots,
                                   bool scene) {
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
    Error(f, path + ".type", "expected a string naming the component type");
    return;
  }
  const std::string type = c["type"].get<std::string>();
  const ComponentType* ct = engine_.registry().Find(type);
  // A type can be registered without a create function; such a type cannot be placed on an object,
  // and is reported like an unknown one.
  if (ct == nullptr || ct->create == nullptr) {
    Error(f, path + ".type", "unknown component type '" + type + "'");
    return;
  }
  Component* component = object.AttachComponent(ct->create());
  if (c.contains("enabled")) {
    if (c["enabled"].is_boolean()) {
      component->SetEnabled(c["enabled"].get<bool>());
    } else {
      Error(f, path + ".enabled", "expected a boolean, found " + TypeNameOf(c["enabled"]));
    }
  }
  // `c` must be a reference into the file's json, since its address is kept for the second pass.
  components_.push_back({component, &c, path, &f, roots, scene});
}

void ContentLoader::BuildChildren(const File& f, const Json& list, const std::string& path,
                                  SceneObject& object, const std::vector<SceneObject*>* roots,
                                  bool scene) {
  if (!list.is_array()) {
    Error(f, path + ".children", "expected an array of objects");
    return;
  }
  // The level of `object` is found by walking up its parents. An object at level 63 may have
  // children, which then sit at level 64; one at level 64 may have only an empty list. This also
  // bounds the recursion between this method and BuildObject.
  int depth = 0;
  for (const SceneObject* o = &object; o->parent() != nullptr; o = o->parent())
    ++depth;
  if (depth >= content::kMaxChildDepth && !list.empty()) {
    Error(f, path + ".children",
          "expected children at most " + std::to_string(content::kMaxChildDepth) +
              " levels below the root; flatten the tree or make parts of it templates");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    BuildObject(f, list[i], path + ".children[" + std::to_string(i) + "]", &object, roots, scene);
  }
}

void ContentLoader::ReportUnknownMembers(const File& f, const std::string& path, const Json& node,
                                         std::initializer_list<std::string_view> known) {
  for (const std::string& key : content::UnknownMembers(node, known))
    Error(f, path + "." + key, "unknown field '" + key + "'");
}

// Counts a subtree and its levels recursively. A root with two children, one of which has a child,
// gives 4 objects and height 2.
ContentLoader::TreeShape ContentLoader::ShapeOf(const SceneObject& source) {
  if (auto it = shapes_.find(&source); it != shapes_.end())
    return it->second;
  TreeShape shape{1, 0};
  for (std::size_t i = 0; i < source.childCount(); ++i) {
    const TreeShape child = ShapeOf(*source.GetChild(i));
    shape.objects += child.objects;
    shape.height = std::max(shape.height, child.height + 1);
  }
  if (source.parent() == nullptr)
    shapes_[&source] = shape;  // template roots are asked again for every copy
  return shape;
}

// In a scene the first part of the path names a root and the rest is searched below it:
// "#Level/Door" finds the root "Level", then "Door" under it. In a template the whole path is
// searched from the single root.
SceneObject* ContentLoader::ResolveLocal(std::string_view path, std::string& error) const {
  if (currentRoots_ == nullptr || currentRoots_->empty()) {
    error = "'#' references are only allowed inside a template or scene";
    return nullptr;
  }
  SceneObject* found = nullptr;
  if (currentIsScene_) {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    // With several roots of the same name, only the first is searched. Null roots are skipped.
    for (SceneObject* root : *currentRoots_) {
      if (root != nullptr && root->name() == rootName) {
        found = slash == std::string_view::npos ? root : root->FindPath(path.substr(slash + 1));
        break;
      }
    }
  } else if (SceneObject* root = currentRoots_->front()) {
    found = root->FindPath(path);
  }
  if (found == nullptr)
    error = "no object at '#" + std::string(path) + "' in this file";
  return found;
}

// Turns a reference into an object. Null and "" are valid and mean no object, so a caller that
// needs one must check `out` as well as the returned error.
std::string ContentLoader::ResolveObject(const Json& value, SceneObject*& out) const {
  out = nullptr;
  if (value.is_null())
    return {};
  if (!value.is_string())
    return "expected a reference \"#path\" or \"@asset\", found " + TypeNameOf(value);
  const std::string text = value.get<std::string>();
  if (text.empty())
    return {};
  std::string error;
  if (text[0] == '#') {
    out = ResolveLocal(std::string_view(text).substr(1), error);
    return error;
  }
  if (text[0] == '@') {
    const std::string path = text.substr(1);
    auto it = db_.templates_.find(path);
    if (it == db_.templates_.end())
      return "no template '" + text + "'";
    out = it->second;
    return {};
  }
  return "expected a reference \"#path\" or \"@asset\", found \"" + text + "\"";
}

// Resolves now if possible. If a local path fails while templates are still to be copied in, the
// object or component may appear with the copy, so the error is held back and ResolveDeferredRefs
// decides.
std::string ContentLoader::ReadRef(const Json& value, RefBase& ref) {
  SceneObject* object = nullptr;
  std::string error = ResolveObject(value, object);
  if (error.empty())
    error = AssignRef(value, object, ref);
  if (error.empty())
    return {};
  const bool local =
      value.is_string() && !value.get<std::string>().empty() && value.get<std::string>()[0] == '#';
  // instances_ is still full while component fields are read, because Load fills the instances
  // afterwards. If no file uses a template, a failure is final and is reported at once with its
  // field.
  if (local && !instances_.empty() && currentComponent_ != nullptr) {
    deferredRefs_.push_back({&ref, value, currentRoots_, currentIsScene_, currentComponent_->file,
                             currentComponent_->jsonPath});
    return {};
  }
  return error;
}

// Used by both the first attempt and the deferred one, so the two accept the same references. An
// object reference takes the object itself; a component reference needs a component on it that the
// reference's cast accepts.
std::string ContentLoader::AssignRef(const Json& value, SceneObject* object, RefBase& ref) const {
  if (object == nullptr) {
    ref.Reset();
    return {};
  }
  if (ref.target() != RefBase::Target::Component) {
    ref.AssignObject(object);
    return {};
  }
  Component* match = detail::FindComponentByCast(object, ref.cast());
  if (match == nullptr) {
    // Looked up only to name the wanted type in the message; an unregistered type is called
    // "matching".
    const ComponentType* wanted = engine_.registry().FindByCast(ref.cast());
    return "object '" + value.get<std::string>() + "' has no " +
           (wanted != nullptr ? wanted->name : std::string("matching")) + " component";
  }
  ref.AssignComponent(match);
  return {};
}

// The second and last attempt, made once the instances are settled. The context of the original
// read is restored for each reference, and a failure is reported at the component's path.
void ContentLoader::ResolveDeferredRefs() {
  for (const DeferredRef& d : deferredRefs_) {
    currentRoots_ = d.roots;
    currentIsScene_ = d.scene;
    SceneObject* object = nullptr;
    std::string error = ResolveObject(d.value, object);
    if (error.empty())
      error = AssignRef(d.value, object, *d.ref);
    if (!error.empty())
      Error(*d.file, d.jsonPath, error);
  }
  currentRoots_ = nullptr;
  deferredRefs_.clear();
}

std::string ContentLoader::ReadAssetRef(const Json& value, AssetRefBase& ref) {
  if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) {
    ref.Assign(nullptr);
    return {};
  }
  // Indexing is valid here because the empty string was handled above.
  if (!value.is_string() || value.get<std::string>()[0] != '@') {
    return "expected an asset reference \"@path\", found " + TypeNameOf(value);
  }
  const std::string text = value.get<std::string>();
  const AssetEntry* entry = db_.FindEntry(std::string_view(text).substr(1));
  if (entry == nullptr)
    return "no asset '" + text + "'";
  // Assign refuses an entry of the wrong type, and the message then names the type the file
  // declared.
  if (!ref.Assign(entry))
    return "'" + text + "' is a " + entry->typeName + ", not the expected type";
  return {};
}

// Replaces the list's contents. Reading stops at the first bad call, whose index leads the
// message, as in "[2] target: ...".
std::string ContentLoader::ReadCallList(const Json& value, CallList& calls) {
  if (!value.is_array())
    return "expected an array of calls, found " + TypeNameOf(value);
  calls.calls.clear();
  for (std::size_t i = 0; i < value.size(); ++i) {
    PersistentCall call;
    if (std::string error = ReadCall(value[i], call); !error.empty())
      return "[" + std::to_string(i) + "] " + error;
    calls.calls.push_back(std::move(call));
  }
  return {};
}

std::string ContentLoader::ReadCall(const Json& c, PersistentCall& call) {
  if (!c.is_object())
    return "expected an object {target, component, call, arg}";
  if (const auto unknown =
          content::UnknownMembers(c, {"target", "component", "call", "arg", "dynamic"});
      !unknown.empty()) {
    return "unknown field '" + unknown.front() + "'";
  }
  SceneObject* target = nullptr;
  // A missing target is read as null. That resolves without an error but gives no object, so it is
  // caught by the null check below.
  std::string error = ResolveObject(c.contains("target") ? c["target"] : Json(), target);
  if (!error.empty())
    return "target: " + error;
  if (target == nullptr)
    return "target: expected a reference to the object to call";
  call.target = target;
  if (!c.contains("component") || !c["component"].is_string() || !c.contains("call") ||
      !c["call"].is_string()) {
    return "expected \"component\" and \"call\" strings";
  }
  call.component = c["component"].get<std::string>();
  call.call = c["call"].get<std::string>();
  const ComponentType* type = engine_.registry().Find(call.component);
  if (type == nullptr)
    return "unknown component type '" + call.component + "'";
  const Operation* op = type->FindOperation(call.call);
  if (op == nullptr)
    return call.component + " has no operation '" + call.call + "'";
  // Must be set before the argument is read, as ReadCallArgument is more lenient for dynamic
  // calls.
  call.dynamic = c.contains("dynamic") && c["dynamic"].is_boolean() && c["dynamic"].get<bool>();
  return ReadCallArgument(op->argument, c.contains("arg") ? c["arg"] : Json(), call);
}

// A dynamic call is passed the event's own argument, so it may leave its "arg" out.
std::string ContentLoader::ReadCallArgument(ArgKind kind, const Json& arg,
                                            PersistentCall& call) const {
  call.argument.kind = kind;
  switch (kind) {
    case ArgKind::None:
      if (!arg.is_null())
        return call.call + " takes no argument";
      break;
    case ArgKind::Bool:
      // The same pattern serves the value kinds below: a fixed call must have an argument of the
      // right type, while a dynamic one may lack it, and then the argument keeps its default.
      if (!arg.is_boolean() && !call.dynamic)
        return call.call + " expects a boolean arg";
      if (arg.is_boolean())
        call.argument.boolValue = arg.get<bool>();
      break;
    case ArgKind::Int:
      if (!arg.is_number_integer() && !call.dynamic)
        return call.call + " expects an integer arg";
      if (arg.is_number_integer()) {
        // Compared as double, which holds both int limits exactly, so 3000000000 is reported
        // instead of wrapping in get<int>. A value such as 2.0 does not get here, since the
        // library stores it as a floating number.
        if (!(arg.get<double>() >= std::numeric_limits<int>::min() &&
              arg.get<double>() <= std::numeric_limits<int>::max())) {
          return call.call + " expects an integer arg from " +
                 std::to_string(std::numeric_limits<int>::min()) + " to " +
                 std::to_string(std::numeric_limits<int>::max()) + ", found " + arg.dump();
        }
        call.argument.intValue = arg.get<int>();
      }
      break;
    case ArgKind::Float:
      if (!arg.is_number() && !call.dynamic)
        return call.call + " expects a number arg";
      if (arg.is_number()) {
        // Integers are accepted as well. The limit is tested before narrowing, so 1e39 is an error
        // and does not reach the float field.
        if (!(std::abs(arg.get<double>()) <= std::numeric_limits<float>::max()))
          return call.call + " expects a number arg in the float range, found " + arg.dump();
        call.argument.floatValue = arg.get<float>();
      }
      break;
    case ArgKind::String:
      if (!arg.is_string() && !call.dynamic)
        return call.call + " expects a string arg";
      if (arg.is_string())
        call.argument.stringValue = arg.get<std::string>();
      break;
    case ArgKind::Object: {
      // A missing or null arg is accepted even for a fixed call, and passes no object.
      SceneObject* argObject = nullptr;
      if (std::string error = ResolveObject(arg, argObject); !error.empty())
        return "arg: " + error;
      call.argument.objectValue = argObject;
      break;
    }
  }
  return {};
}

// Why the template cannot be copied in, or empty: it is missing, too big, or too deep.
std::string ContentLoader::CheckInstance(const PendingInstance& p, const SceneObject* source) {
  if (source == nullptr)
    return "no template '@" + p.templatePath + "'";
  // Copying a template that is itself over the limit would only repeat the same problem in each
  // file that uses it.
  if (overfull_.contains(p.templatePath))
    return "template '@" + p.templatePath + "' has too many objects (see its own error)";
  // A copy adds the template's objects below the instance, which it replaces.
  const TreeShape shape = ShapeOf(*source);
  // With 10 objects in the file and 5 in the template the result is 10 + 5 - 1 = 14, because the
  // template's root takes the place of the instance already counted.
  const std::size_t objects = objectCounts_[p.file] + shape.objects - 1;
  if (objects > content::kMaxObjectsPerTree) {
    // Marks this file too. If it is a template, its users are told to look at its own error.
    overfull_.insert(p.file->assetPath);
    return "template '@" + p.templatePath + "' would bring this file to " +
           std::to_string(objects) + " objects; at most " +
           std::to_string(content::kMaxObjectsPerTree) + " with every template copied in";
  }
  int depth = 0;
  for (const SceneObject* o = p.object; o->parent() != nullptr; o = o->parent())
    ++depth;
  // The deepest object of the copy lies `height` levels below the instance. An instance at level
  // 60 with a template of height 5 would reach level 65, one more than allowed.
  if (depth + shape.height > content::kMaxChildDepth) {
    return "template '@" + p.templatePath + "' would nest children " +
           std::to_string(depth + shape.height) + " levels below the root; at most " +
           std::to_string(content::kMaxChildDepth);
  }
  return {};
}

void ContentLoader::CopyInstance(const PendingInstance& p, const SceneObject& source) {
  // Uses the same formula as CheckInstance, which must have accepted the instance first. The new
  // count is what the file's next instance is checked against.
  objectCounts_[p.file] += ShapeOf(source).objects - 1;
  engine_.CopyTemplateInto(source, *p.object);
  if (!p.named)
    p.object->SetName(source.name());
  if (!p.activeGiven)
    p.object->SetActive(source.activeSelf());
  if (!p.layerGiven)
    p.object->SetLayer(source.layer());
}

void ContentLoader::ResolveInstances() {
  // A template may itself contain instances: fill those first, so copies are complete.
  auto containsPending = [&](const SceneObject& root) {
    return !root.WalkSubtree(true, [&](const SceneObject& o) {
      return std::none_of(instances_.begin(), instances_.end(),
                          [&](const PendingInstance& p) { return p.object == &o; });
    });
  };
  // Passes over the list until it is empty. If A uses B and B uses C, the first pass may skip A's
  // instance and fill B's, and the second fills A's with the finished B. Each pass removes at
  // least one instance or ends the loop, so it cannot run forever.
  while (!instances_.empty()) {
    bool progress = false;
    for (std::size_t i = 0; i < instances_.size();) {
      const PendingInstance& p = instances_[i];
      SceneObject* source = db_.FindTemplate(p.templatePath);
      // A missing template is not waited for; CheckInstance reports it and the instance leaves the
      // list.
      if (source != nullptr && containsPending(*source)) {
        ++i;
        continue;
      }
      if (std::string problem = CheckInstance(p, source); !problem.empty())
        Error(*p.file, p.jsonPath, std::move(problem));
      else
        CopyInstance(p, *source);
      // Comes last because it invalidates `p`. The index is not advanced, as the next instance has
      // moved into this place.
      instances_.erase(instances_.begin() + static_cast<std::ptrdiff_t>(i));
      progress = true;
    }
    // A full pass without progress means that the remaining templates wait for one another in a
    // circle, which no further pass could break. Clearing the list ends the loop and leaves those
    // objects unfilled.
    if (!progress) {
      for (const PendingInstance& p : instances_) {
        Error(*p.file, p.jsonPath, "template '@" + p.templatePath + "' contains itself");
      }
      instances_.clear();
    }
  }
}

AssetDatabase::AssetDatabase(Engine& engine) : engine_(engine) {}

// The release thread must not outlive the database that started it.
AssetDatabase::~AssetDatabase() {
  WaitForRelease();
}

void AssetDatabase::WaitForRelease() {
  // Does nothing if no release is running, so it can be called at any time and more than once.
  if (releaser_.joinable())
    releaser_.join();
}

// Returns null for an unknown path. Paths have neither a leading "@" nor the extension:
// "levels/a".
const AssetEntry* AssetDatabase::FindEntry(std::string_view path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? nullptr : it->second.get();
}

SceneObject* AssetDatabase::FindTemplate(std::string_view path) const {
  auto it = templates_.find(std::string(path));
  return it == templates_.end() ? nullptr : it->second;
}

// Null means there is no such scene, while an empty list means a scene without usable roots. The
// pointer leads into the database's own map and must not be kept beyond that entry.
const std::vector<SceneObject*>* AssetDatabase::FindScene(std::string_view path) const {
  auto it = scenes_.find(std::string(path));
  return it == scenes_.end() ? nullptr : &it->second;
}

// A layer's number is its position in the list of names. With a repeated name the first position
// is returned.
std::optional<int> AssetDatabase::LayerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < layerNames_.size(); ++i) {
    if (layerNames_[i] == name)
      return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace engine
