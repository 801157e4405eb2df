#pragma once
// Declarations of cameras, canvases, overlays, textures and the screen, for headers that only point at them;
// include the type's own header where it is used.

namespace eng {
class Camera;
class Marker;
class Canvas;
struct Rgba;
struct PixelRect;
struct Image;
struct Mask;
struct Glyph;
class GlyphSource;
class BlockGlyphs;
struct OverlayCommand;
class OverlayPass;
class OverlayDrawer;
class ImageEffect;
class BloomEffect;
class BlurEffect;
class OverlayEffect;
class Shader;
class Material;
class Renderer;
class ParticleSystem;
class Screen;
class Texture2D;
} // namespace eng
