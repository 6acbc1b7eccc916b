#pragma once
// Forward declarations of the engine's public types, for headers that only name them
// (pointers, references, Ref<T> and AssetRef<T> members): a game header includes this
// instead of the engine's full headers, and its .cpp includes what it uses.

namespace engine {

// The context and its frame order.
class Engine;
class EngineSystem;
struct EngineConfig;
struct PlatformServices;
class Log;
class Time;
class Random;
class InputState;
class RoutineScheduler;

// Scene objects and their parts.
class SceneObject;
class Component;
class Transform;
class RefBase;
template <class T>
class Ref;
template <class... Args>
class Event;
class Connection;
class ScopedConnection;
class Connections;

// Content.
class Asset;
struct AssetEntry;
class AssetRefBase;
template <class T>
class AssetRef;
class AssetDatabase;
class ComponentRegistry;
struct ComponentType;
class Visitor;

// Platform.
class FileStore;
class Preferences;

// The systems plugged into the frame order.
class AnimationSystem;
class AudioSystem;
class PhysicsSystem;
class RenderSystem;
namespace ui {
class UISystem;
}  // namespace ui

// Animation.
class Animator;
struct AnimationClip;
struct AnimatorController;
class AnimatableProperties;
class StateBehaviour;
class StateBehaviourTypes;

// Components of the scene modules.
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class TextMesh;
class Collider;
class BoxCollider;
class SphereCollider;
class CapsuleCollider;
class Rigidbody;
class AudioListener;
class AudioSource;
namespace ui {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
class Shape;
class SpriteAtlas;
class Text;
class Toggle;
}  // namespace ui

}  // namespace engine
