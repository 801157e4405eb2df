#pragma once
// Declarations of the engine's core: objects, components, the world, handles and maths, for headers that only point at them;
// include the type's own header where it is used.

namespace eng {
class Object;
class GameObject;
class Component;
class Transform;
class World;
class Random;
class Log;
class LogCapture;
struct LogLine;
class EngineError;
class NullReferenceError;
class MissingReferenceError;
struct Vec2;
struct Vec3;
struct Color;
struct Rect;
struct Quat;
template <class T>
class Ref;
} // namespace eng
