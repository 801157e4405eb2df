#pragma once
// Declarations of the platform's services: settings, files, folders, device, native bridge, for headers that only point at them;
// include the type's own header where it is used.

namespace eng {
class Settings;
class Paths;
struct PathSet;
class Files;
class Device;
struct Resolution;
class Analytics;
struct AnalyticsRecord;
class CredentialStore;
class MemoryCredentialStore;
class SecretCredentialStore;
class NativeBridge;
class NativeSide;
struct NativeCall;
struct NativeAnswer;
class DesktopNative;
struct DesktopNativeOptions;
struct DesktopNotification;
} // namespace eng
