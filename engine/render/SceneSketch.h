#pragma once
// SceneSketch: the 3D world drawn as a plain stand-in, as the main camera sees it, so a person
// can tell where they are while models and terrain have no pictures: the walkable ground with a
// grid, every collider's body as a simple shape (spheres as discs, upright capsules as pills,
// boxes by their top face; a body whose model's material clips it, as a dissolve does, only up to
// the share it still shows), the places marked without a body (Marker) as a ring with a pennant on a
// post, the effects (ParticleSystem) as a glow of their start size over the bodies, the agents that walk with a ring
// and the path to where they are going, and the texts that stand in the world (TextMesh) where
// they stand.
// Text is not drawn here: the caller writes the name plates it returns.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Canvas.h"

namespace eng {

class Camera;

struct NamePlate {
    std::string text;
    Vec2 at; // canvas pixels: the middle of the plate's bottom edge
};

// Draws over what the canvas holds; returns the name plates of the bodies drawn, farthest first.
std::vector<NamePlate> SketchScene(Canvas& canvas, const Camera& camera);

// The sketch's look of a body, for the painters that draw one elsewhere in the same style: a
// colour of its own per name, and a pill around the segment a to b (a disc when they meet) of
// that radius in canvas pixels, with a darker rim.
Color SketchBodyColour(const std::string& name);
void SketchPill(Canvas& canvas, Vec2 a, Vec2 b, float radius, Color fill);

} // namespace eng
