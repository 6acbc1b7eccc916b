// Copying template trees: Engine::Instantiate and Engine::InstantiateRoots.

#include <stdexcept>

#include "engine/content/operations.h"
#include "engine/content/reflect.h"
#include "engine/engine.h"

namespace engine {

// Copies trees of objects, then points the references that led inside the copied trees
// at the copies. Every source object and component remembers its copy in a scratch field
// stamped with the copy's epoch, so remapping is a pointer read, not a map look-up.
class ObjectCopier {
 public:
  // `asTemplate`: the copies are template objects (content built from other templates).
  explicit ObjectCopier(Engine& engine, bool asTemplate = false)
      : engine_(engine), epoch_(++lastEpoch_), asTemplate_(asTemplate) {}

  // Works depth first with CopyInto, which calls back here for each child, so a parent's copy
  // exists before its children's. Without a parentCopy the new object is left unparented for the
  // caller to place.
  SceneObject* CopyTree(const SceneObject& source, SceneObject* parentCopy) {
    SceneObject* copy = engine_.NewObject(source.name_, asTemplate_);
    copy->building_ = true;
    copy->layer_ = source.layer_;
    copy->activeSelf_ = source.activeSelf_;
    copy->transform_.CopyLocalFrom(source.transform_);
    if (parentCopy != nullptr)
      copy->transform_.SetParent(&parentCopy->transform_, false);
    CopyInto(source, *copy);
    return copy;
  }

  // Copies the components and children of `source` into `target`, which keeps its own
  // name, flags and placement.
  void CopyInto(const SceneObject& source, SceneObject& target) {
    // These scratch fields are written although the source is const. They hold one target, so a
    // source copied twice by the same copier remembers only the later copy.
    source.copyEpoch_ = epoch_;
    source.copyTarget_ = &target;
    copies_.push_back(&target);
    // Adds to the present size because the target of CopyInto may already have components.
    target.components_.reserve(target.components_.size() + source.components_.size());
    for (const auto& component : source.components_) {
      // The registry is asked only while no type is cached, so later copies of the same source
      // component skip the look-up.
      const ComponentType* type = component->cachedType_;
      if (type == nullptr)
        type = component->cachedType_ = engine_.registry().TypeOf(*component);
      if (type == nullptr || type->clone == nullptr) {
        throw std::logic_error("component type of '" + source.name_ +
                               "' is not registered as copyable");
      }
      Component* c = target.AttachComponent(type->clone(*component));
      component->copyEpoch_ = epoch_;
      component->copyTarget_ = c;
    }
    for (std::size_t i = 0; i < source.childCount(); ++i)
      CopyTree(*source.GetChild(i), &target);
  }

  // Call this once everything is copied: a reference may lead to an object copied later, which has
  // no stamp of this epoch until then.
  void RemapReferences();

  // Ends the building state; the caller then activates the roots.
  void FinishBuilding() {
    // The target handed to CopyInto is in copies_ too, so its flag is cleared here although
    // CopyInto never set it.
    for (SceneObject* o : copies_)
      o->building_ = false;
  }

  [[nodiscard]] std::uint64_t epoch() const { return epoch_; }

  // Null for a source outside this copy. A stamp left by epoch 4 does not match epoch 5, so an old
  // copyTarget_ is not followed and the scratch fields never need clearing.
  static SceneObject* CopyOf(const SceneObject* source, std::uint64_t epoch) {
    return source != nullptr && source->copyEpoch_ == epoch ? source->copyTarget_ : nullptr;
  }
  static Component* CopyOf(const Component* source, std::uint64_t epoch) {
    return source != nullptr && source->copyEpoch_ == epoch ? source->copyTarget_ : nullptr;
  }
  static void Activate(SceneObject& root) { root.RefreshActiveState(); }

 private:
  Engine& engine_;
  std::uint64_t epoch_;
  std::vector<SceneObject*> copies_;
  bool asTemplate_;
  // Shared by all copiers so that no two have the same epoch; the first gets 1. The increment is
  // not synchronized, so copiers must not be created on several threads at once.
  static inline std::uint64_t lastEpoch_ = 0;
};

namespace {

// Redirects object and component references, including those in call lists. Plain values need no
// change, and asset references keep naming the same asset as the source.
class RemapVisitor final : public Visitor {
 public:
  explicit RemapVisitor(std::uint64_t epoch) : Visitor(Mode::Remap), epoch_(epoch) {}

  void Value(std::string_view, bool&) override {}
  void Value(std::string_view, std::int32_t&) override {}
  void Value(std::string_view, std::int64_t&) override {}
  void Value(std::string_view, float&) override {}
  void Value(std::string_view, double&) override {}
  void Value(std::string_view, std::string&) override {}
  void Value(std::string_view, glm::vec2&) override {}
  void Value(std::string_view, glm::vec3&) override {}
  void Value(std::string_view, glm::vec4&) override {}
  void Value(std::string_view, glm::quat&) override {}
  void Value(std::string_view, AssetRefBase&) override {}
  void Value(std::string_view, RefBase& ref) override { Remap(ref); }
  void Value(std::string_view, CallList& calls) override {
    for (PersistentCall& call : calls.calls) {
      Remap(call.target);
      Remap(call.argument.objectValue);
    }
  }
  bool BeginObject(std::string_view) override { return true; }
  void EndObject() override {}
  bool BeginArray(std::string_view, std::size_t&) override { return true; }
  void EndArray() override {}

 private:
  // A reference without a copy in this epoch keeps its target: one to a child inside the tree
  // moves to the child's copy, one to an object elsewhere stays as it is.
  void Remap(RefBase& ref) const {
    if (ref.target() == RefBase::Target::Component) {
      if (Component* copy = ObjectCopier::CopyOf(ref.component(), epoch_)) {
        ref.AssignComponent(copy);
      }
    } else if (SceneObject* copy = ObjectCopier::CopyOf(ref.object(), epoch_)) {
      ref.AssignObject(copy);
    }
  }
  std::uint64_t epoch_;
};

}  // namespace

void ObjectCopier::RemapReferences() {
  RemapVisitor remap(epoch_);
  // Only copies are visited, so the sources keep their own references. Components the target of
  // CopyInto already had are visited as well.
  for (SceneObject* o : copies_) {
    for (auto& c : o->components_)
      c->Reflect(remap);
  }
}

SceneObject* Engine::Instantiate(const SceneObject& source, Transform* parent,
                                 std::optional<bool> active) {
  ObjectCopier copier(*this);
  SceneObject* root = copier.CopyTree(source, nullptr);
  copier.RemapReferences();
  // The override and the parent are both set before Activate, so the active state is refreshed
  // once, with the final flag and place.
  if (active)
    root->activeSelf_ = *active;
  if (parent != nullptr)
    root->transform_.SetParent(parent, false);
  copier.FinishBuilding();
  ObjectCopier::Activate(*root);
  return root;
}

// References to `source` itself end up at `target`, since CopyInto stamps it as the copy. Children
// are created as template objects, and nothing is activated here.
void Engine::CopyTemplateInto(const SceneObject& source, SceneObject& target) {
  ObjectCopier copier(*this, true);
  copier.CopyInto(source, target);
  copier.RemapReferences();
  copier.FinishBuilding();
}

// One copier serves all roots, so a reference from one root's tree into another's leads to the
// copy there; separate copiers would leave it at the source. Entries must not be null, and the
// result keeps their order.
std::vector<SceneObject*> Engine::InstantiateRoots(std::span<SceneObject* const> roots) {
  ObjectCopier copier(*this);
  std::vector<SceneObject*> copies;
  copies.reserve(roots.size());
  for (SceneObject* root : roots)
    copies.push_back(copier.CopyTree(*root, nullptr));
  copier.RemapReferences();
  copier.FinishBuilding();
  // Activation waits until every tree is remapped and out of the building state, so no root is
  // activated while another is half done.
  for (SceneObject* copy : copies)
    ObjectCopier::Activate(*copy);
  return copies;
}

}  // namespace engine
