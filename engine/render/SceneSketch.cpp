/*
 * Draws a 3D scene as flat shapes, with paint order standing in for a depth buffer. SketchScene
 * paints the ground, then the walkers' paths, then bodies and markers from far to near, and glows
 * last. Bodies, markers and texts are projected while they are collected, and their painting waits
 * in a closure until the sort is done. Names are not drawn here but returned as plates in that
 * same order. Ground polygons are cut at the near plane, while a body that does not pass its near
 * plane test is left out whole.
 */
#include "engine/render/SceneSketch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/render/Marker.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

// A canvas point, y downwards, with its depth from the camera. Check InFront before using p, since
// a point behind the camera has no meaningful place on the canvas.
struct Projected {
    Vec2 p;
    float depth;
};

// Maps world points to canvas pixels for one camera. It holds a reference, so the camera must
// outlive it, and it reads the screen size once, when built.
class View {
public:
    View(const Camera& camera, int w, int h) : camera_(camera), w_(w), h_(h) {
        sw_ = static_cast<float>(std::max(1, Screen::width()));
        sh_ = static_cast<float>(std::max(1, Screen::height()));
    }
    Projected Project(Vec3 world) const {
        const Vec3 s = camera_.WorldToScreenPoint(world);
        // Screen points count y from the bottom and in screen pixels, so they are scaled and
        // flipped: with a screen 1000 high and a canvas 500 high, y 800 lands at 100.
        return {{s.x * static_cast<float>(w_) / sw_, static_cast<float>(h_) - s.y * static_cast<float>(h_) / sh_}, s.z};
    }
    bool InFront(const Projected& p) const { return p.depth > camera_.nearClipPlane; }
    bool Culled(const GameObject& o) const {
        // A layer outside 0 to 31 has no bit in the mask and counts as visible; the range test
        // also keeps the shift valid.
        return o.layer() >= 0 && o.layer() < 32 && (camera_.cullingMask & (int32_t{1} << o.layer())) == 0;
    }

private:
    const Camera& camera_;
    int w_, h_;
    float sw_, sh_;
};

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab{b.x - a.x, b.y - a.y};
    // This is the squared length, which is what the projection onto the segment divides by. When
    // both ends are equal it is 0, t stays 0 and the result is the distance to a point, so such a
    // pill becomes a disc.
    const float len = ab.x * ab.x + ab.y * ab.y;
    const float t = len > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len, 0.0f, 1.0f) : 0.0f;
    const float dx = p.x - (a.x + ab.x * t), dy = p.y - (a.y + ab.y * t);
    return std::sqrt(dx * dx + dy * dy);
}

PixelRect Around(Vec2 a, Vec2 b, float r) {
    // One spare pixel on each side, so that rounding in Cover does not shave the edge.
    return PixelRect::Cover(std::min(a.x, b.x) - r - 1, std::min(a.y, b.y) - r - 1, std::fabs(b.x - a.x) + 2 * r + 2,
                            std::fabs(b.y - a.y) + 2 * r + 2);
}

void Ring(Canvas& canvas, Vec2 c, float r, float width, Color colour) {
    canvas.FillRectWhere(Around(c, c, r), colour, [=](float x, float y) {
        const float d = std::hypot(x - c.x, y - c.y);
        // The width grows inwards from r, so the outer edge stays within the box.
        return d <= r && d >= r - width;
    });
}

bool InConvex(const Vec2 (&q)[4], float x, float y) {
    // A point is inside when it lies on the same side of all four edges, whichever way the corners
    // run. Zero products are passed over, so a point on an edge counts as inside, and a repeated
    // corner adds no condition, which lets four corners describe a triangle.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = q[i], b = q[(i + 1) % 4];
        const float c = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        const int s = c > 0 ? 1 : c < 0 ? -1 : 0;
        if (s != 0 && sign != 0 && s != sign) return false;
        if (s != 0) sign = s;
    }
    return true;
}

// The part of a world polygon in front of the camera's near plane.
std::vector<Vec3> InFrontOf(const std::vector<Vec3>& poly, Vec3 eye, Vec3 forward, float near) {
    std::vector<Vec3> out;
    // Signed distance beyond the near plane; negative means too close or behind the eye.
    auto side = [&](Vec3 p) { return Vec3::Dot(p - eye, forward) - near; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec3 a = poly[i], b = poly[(i + 1) % poly.size()];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) out.push_back(a);
        // An edge that crosses the plane adds its crossing point: sa = 1 and sb = -3 cut it a
        // quarter of the way along. The signs differ here, so the divisor is not zero.
        if ((sa >= 0) != (sb >= 0)) out.push_back(a + (b - a) * (sa / (sa - sb)));
    }
    return out;
}

// A convex polygon of canvas points, row by row.
void FillConvex(Canvas& canvas, const std::vector<Vec2>& pts, Color colour) {
    // A polygon wholly behind the near plane arrives here with no points.
    if (pts.size() < 3) return;
    float y0 = pts[0].y, y1 = pts[0].y;
    for (const Vec2& p : pts) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    const int top = std::max(0, static_cast<int>(std::floor(y0))), bottom = std::min(canvas.height() - 1, static_cast<int>(std::ceil(y1)));
    for (int row = top; row <= bottom; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        // Starts inside out, so a row that no edge crosses keeps x1 below x0 and is not painted.
        float x0 = 1e9f, x1 = -1e9f;
        for (size_t i = 0; i < pts.size(); ++i) {
            const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            // Counts edges whose ends lie on different sides of the row's centre. Level edges drop
            // out, which keeps the division below from dividing by zero.
            if ((a.y <= y) == (b.y <= y)) continue;
            const float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            x0 = std::min(x0, x), x1 = std::max(x1, x);
        }
        // A span that rounds to no width paints nothing, so distant grid lines thin out.
        if (x1 >= x0) canvas.FillRect(PixelRect::Cover(x0, static_cast<float>(row), x1 - x0, 1), colour);
    }
}

void PaintGround(Canvas& canvas, const View& view, const Camera& camera, const NavArea& area) {
    const Vec3 c = area.transform().position();
    // The size's y runs along world z. Just the position is taken from the transform, so the
    // ground is drawn level and along the axes.
    const float hx = area.size.x / 2, hz = area.size.y / 2;
    const Vec3 eye = camera.transform().position(), forward = camera.forward();
    const float near = camera.nearClipPlane;
    auto flat = [&](const std::vector<Vec3>& world) {
        std::vector<Vec2> out;
        // Cut in world space before projecting, because perspective would throw points behind the
        // eye to the wrong side of the picture.
        for (const Vec3& p : InFrontOf(world, eye, forward, near)) out.push_back(view.Project(p).p);
        return out;
    };
    FillConvex(canvas, flat({{c.x - hx, c.y, c.z - hz}, {c.x + hx, c.y, c.z - hz}, {c.x + hx, c.y, c.z + hz}, {c.x - hx, c.y, c.z + hz}}),
               {0.19f, 0.33f, 0.21f, 1});
    // A grid of one unit: each line a thin strip on the ground.
    const Color line{0.30f, 0.47f, 0.31f, 1};
    const float w = 0.03f;
    // Lines fall on whole world coordinates, not at steps from the area's edge: an area from -1.5
    // to 1.5 gets them at -1, 0 and 1.
    for (float x = std::ceil(c.x - hx); x <= c.x + hx; x += 1)
        FillConvex(canvas, flat({{x - w, c.y, c.z - hz}, {x + w, c.y, c.z - hz}, {x + w, c.y, c.z + hz}, {x - w, c.y, c.z + hz}}), line);
    for (float z = std::ceil(c.z - hz); z <= c.z + hz; z += 1)
        FillConvex(canvas, flat({{c.x - hx, c.y, z - w}, {c.x + hx, c.y, z - w}, {c.x + hx, c.y, z + w}, {c.x - hx, c.y, z + w}}), line);
}

// A marker's look: a ring of this radius on the ground under a post of this height (world units).
constexpr float MarkerRadius = 0.6f;
constexpr float MarkerHeight = 1.6f;
// Sky blue: apart from the green ground, the warm bodies and the yellow paths.
constexpr Color kMarkerColour{0.35f, 0.75f, 1.0f, 1};

// An effect's glow: a hot core in a halo, apart from the bodies' tones and the markers' blue.
constexpr Color kGlowCore{1.0f, 0.95f, 0.75f, 1};
constexpr Color kGlowHalo{1.0f, 0.45f, 0.15f, 1};

// The share of a body still drawn: a dissolve shader ramps its material's "_ClipValue" from 1 down
// to 0, and what it clips away goes from the top down, an edge of its "_RimColor" at the cut.
struct Clip {
    float share = 1;
    Color rim;
};

Clip ClipOf(const GameObject& o) {
    const Renderer* r = o.GetComponentInChildren<Renderer>();
    // Reads the shared material, since material() would make a private copy just for looking. An
    // object without a renderer or material is drawn whole.
    const Material* m = r ? r->sharedMaterial().get() : nullptr;
    if (!m) return {};
    Color rim = m->GetColor("_RimColor", Color::White());
    // Made opaque whatever alpha the material holds, so the cut edge covers what is under it.
    rim.a = 1;
    return {std::clamp(m->GetFloat("_ClipValue", 1), 0.0f, 1.0f), rim};
}

// A pill drawn from the bottom up to its share, the cut edged.
void ClippedPill(Canvas& canvas, Vec2 a, Vec2 b, float r, Color fill, const Clip& clip) {
    if (clip.share >= 1) {
        SketchPill(canvas, a, b, r, fill);
        return;
    }
    if (clip.share <= 0) return;
    const float top = std::min(a.y, b.y) - r, bottom = std::max(a.y, b.y) + r;
    // y grows downwards, so the kept part is the one below the cut: a pill from 100 to 200 with a
    // share of 0.25 is cut at 175.
    const float cut = bottom - (bottom - top) * clip.share;
    const PixelRect box = Around(a, b, r);
    const Color rim{fill.r * 0.45f, fill.g * 0.45f, fill.b * 0.45f, 1};
    // Three layers, and their order matters: the dark shape, the fill 2 pixels inside it, then a
    // band 4 pixels deep along the cut that covers both.
    canvas.FillRectWhere(box, rim, [=](float x, float y) { return y >= cut && SegmentDistance({x, y}, a, b) <= r; });
    canvas.FillRectWhere(box, fill, [=](float x, float y) { return y >= cut + 2 && SegmentDistance({x, y}, a, b) <= r - 2; });
    canvas.FillRectWhere(box, clip.rim, [=](float x, float y) { return y >= cut && y < cut + 4 && SegmentDistance({x, y}, a, b) <= r; });
}

// Effects (a projectile on its way) glow over the bodies, as light does, with no name.
void PaintGlows(Canvas& canvas, const View& view) {
    for (const ParticleSystem* system : ParticleSystem::All()) {
        const GameObject& o = *system->gameObject();
        if (view.Culled(o)) continue;
        const Vec3 at = o.transform().position();
        // The y scale alone sizes the glow; fabs keeps a mirrored object from giving a negative
        // size.
        const float size = system->startSize * std::fabs(o.transform().lossyScale().y);
        const Projected mid = view.Project(at), edge = view.Project(at + Vec3{0, size / 2, 0});
        if (!view.InFront(mid)) continue;
        const Vec2 c = mid.p;
        // The radius is the projected half size, but at least 4 pixels, so that a distant effect
        // can still be seen.
        const float r = std::max(4.0f, std::fabs(mid.p.y - edge.p.y));
        canvas.FillRectWhere(Around(c, c, r), kGlowHalo, [=](float x, float y) { return std::hypot(x - c.x, y - c.y) <= r; });
        canvas.FillRectWhere(Around(c, c, r), kGlowCore, [=](float x, float y) { return std::hypot(x - c.x, y - c.y) <= r * 0.55f; });
    }
}

// Something to paint after sorting. The closure keeps its own copies of what it draws, because the
// loop variables it came from are gone by then.
struct Body {
    float depth;
    std::function<void(Canvas&)> paint;
    NamePlate plate;
};

} // namespace

Color SketchBodyColour(const std::string& name) {
    uint32_t h = 2166136261u;
    // Unsigned arithmetic wraps by definition, so a name gets the same hash, and so the same
    // colour, on every run. The cast makes bytes above 127 count alike whether char is signed or
    // not.
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // t lies from 0 up to but not including 1. At t = 0 the colour is (0.55, 0.75, 0.90); red then
    // rises while green falls, and blue dips to 0.35 at the middle.
    const float t = std::fmod(static_cast<float>(h % 1000u) * 0.618034f, 1.0f);
    // Warm and cool tones that stand off the green ground.
    return {0.55f + 0.4f * t, 0.45f + 0.3f * (1 - t), 0.35f + 0.55f * std::fabs(0.5f - t) * 2, 1};
}

void SketchPill(Canvas& canvas, Vec2 a, Vec2 b, float r, Color fill) {
    const PixelRect box = Around(a, b, r);
    const Color rim{fill.r * 0.45f, fill.g * 0.45f, fill.b * 0.45f, 1};
    // The dark shape goes down first and the fill covers all but its outer 2 pixels. A thin pill
    // is therefore mostly rim: a radius of 2.5 leaves a core one pixel wide.
    canvas.FillRectWhere(box, rim, [=](float x, float y) { return SegmentDistance({x, y}, a, b) <= r; });
    canvas.FillRectWhere(box, fill, [=](float x, float y) { return SegmentDistance({x, y}, a, b) <= r - 2; });
}

std::vector<NamePlate> SketchScene(Canvas& canvas, const Camera& camera) {
    const View view(camera, canvas.width(), canvas.height());
    // Clears any clip the caller had set, and it is not put back afterwards.
    canvas.ResetClip();
    for (NavArea* area : NavArea::All())
        if (area->isActiveAndEnabled() && !view.Culled(*area->gameObject())) PaintGround(canvas, view, camera, *area);

    std::vector<Body> bodies;
    std::vector<const NavAgent*> agents;
    for (Collider* collider : Collider::All()) {
        const GameObject& o = *collider->gameObject();
        // Triggers have no visible body, and an object with a NavArea has its ground painted
        // separately.
        if (collider->isTrigger || view.Culled(o) || o.GetComponent<NavArea>()) continue;
        const Color colour = SketchBodyColour(o.name());
        const NavAgent* agent = o.GetComponent<NavAgent>();
        const bool walker = agent != nullptr;
        if (agent && agent->isActiveAndEnabled() && agent->hasPath()) agents.push_back(agent);
        Vec3 bottom, top;
        float radius = 0;
        if (const auto* s = dynamic_cast<const SphereCollider*>(collider)) {
            // Equal ends make the pill a disc.
            bottom = top = s->worldCenter();
            radius = s->worldRadius();
        } else if (const auto* cap = dynamic_cast<const CapsuleCollider*>(collider)) {
            bottom = cap->Bottom();
            top = cap->Top();
            radius = cap->WorldRadius();
        } else {
            // Boxes by their top face.
            const Bounds b = collider->bounds();
            const Projected p[4] = {view.Project({b.min.x, b.max.y, b.min.z}), view.Project({b.max.x, b.max.y, b.min.z}),
                                    view.Project({b.max.x, b.max.y, b.max.z}), view.Project({b.min.x, b.max.y, b.max.z})};
            // One corner at or behind the near plane drops the whole box, because the quad is not
            // cut as the ground is.
            if (!std::all_of(std::begin(p), std::end(p), [&](const Projected& q) { return view.InFront(q); })) continue;
            const Vec2 quad[4] = {p[0].p, p[1].p, p[2].p, p[3].p};
            // Sorting goes by the box's centre, while the name stands 4 pixels above the middle of
            // the top face.
            const Projected mid = view.Project(b.center());
            const Projected head = view.Project({b.center().x, b.max.y, b.center().z});
            bodies.push_back({mid.depth, [quad, colour](Canvas& c) {
                                  float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
                                  for (const Vec2& q : quad) {
                                      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
                                  }
                                  c.FillRectWhere(PixelRect::Cover(x0, y0, x1 - x0, y1 - y0), colour,
                                                  [&quad](float x, float y) { return InConvex(quad, x, y); });
                              },
                              {o.name(), {head.p.x, head.p.y - 4}}});
            continue;
        }
        const Projected a = view.Project(bottom), b = view.Project(top);
        if (!view.InFront(a) || !view.InFront(b)) continue;
        // The radius in pixels is the projected distance between the top and a point one radius
        // above it, with 3 as the least, so that a far body stays visible.
        const Projected side = view.Project(top + Vec3{0, radius, 0});
        const float r = std::max(3.0f, std::fabs(b.p.y - side.p.y));
        const Clip clip = ClipOf(o);
        // The closure captures by value. The mean depth of both ends decides what the pill covers.
        bodies.push_back({(a.depth + b.depth) / 2, [=](Canvas& c) {
                              ClippedPill(c, a.p, b.p, r, colour, clip);
                              // The ones that walk (the avatar among them) wear a white ring.
                              if (walker) Ring(c, a.p, r + 4, 3, Color::White());
                          },
                          {o.name(), {b.p.x, b.p.y - r - 6}}});
    }

    // Places without a body: a ring on the ground and a post with a pennant over it.
    for (const Marker* marker : Marker::All()) {
        const GameObject& o = *marker->gameObject();
        if (view.Culled(o)) continue;
        const Vec3 at = o.transform().position();
        const Projected foot = view.Project(at), top = view.Project(at + Vec3{0, MarkerHeight, 0});
        const Projected edge = view.Project(at + Vec3{MarkerRadius, 0, 0});
        if (!view.InFront(foot) || !view.InFront(top)) continue;
        // The ring's pixel radius comes from a point MarkerRadius to the side along world x, and
        // is never under 6. A radius of 20 gives a flag of 10: a pennant 16 wide and 10 high.
        const float r = std::max(6.0f, std::fabs(edge.p.x - foot.p.x));
        const float flag = std::max(6.0f, r / 2);
        bodies.push_back({foot.depth, [=](Canvas& c) {
                              Ring(c, foot.p, r, 3, kMarkerColour);
                              SketchPill(c, foot.p, top.p, 2.5f, kMarkerColour);
                              // The second and third corners are the same point, which makes the
                              // four-cornered shape a triangle.
                              const Vec2 pennant[4] = {top.p, {top.p.x + flag * 1.6f, top.p.y + flag / 2},
                                                       {top.p.x + flag * 1.6f, top.p.y + flag / 2}, {top.p.x, top.p.y + flag}};
                              c.FillRectWhere(PixelRect::Cover(top.p.x, top.p.y, flag * 1.6f, flag), kMarkerColour,
                                              [&pennant](float x, float y) { return InConvex(pennant, x, y); });
                          },
                          {o.name(), {top.p.x, top.p.y - 6}}});
    }

    // Texts standing in the world: a plate of their own where they stand, nothing painted.
    for (const TextMesh* text : TextMesh::All()) {
        const GameObject& o = *text->gameObject();
        if (view.Culled(o) || text->text.empty()) continue;
        const Projected at = view.Project(o.transform().position());
        if (!view.InFront(at)) continue;
        // An empty painter, so the text takes part in the sort and its plate comes out in the
        // right place among the others.
        bodies.push_back({at.depth, [](Canvas&) {}, {text->text, at.p}});
    }

    // Where the walkers are going: a dotted line on the ground and a ring at its end.
    for (const NavAgent* agent : agents) {
        const Vec3 from = agent->transform().position(), to = agent->destination();
        // The dots lie on the straight line to the destination. Their number is fixed, so they
        // spread out with distance, and starting at 1 leaves none under the walker.
        for (int i = 1; i <= 24; ++i) {
            const Projected p = view.Project(from + (to - from) * (static_cast<float>(i) / 24));
            if (view.InFront(p)) canvas.FillRect(PixelRect::Cover(p.p.x - 2, p.p.y - 2, 4, 4), {1, 0.9f, 0.4f, 0.9f});
        }
        const Projected end = view.Project(to);
        if (view.InFront(end)) Ring(canvas, end.p, 14, 3, {1, 0.9f, 0.4f, 1});
    }

    // Farthest first, so nearer bodies cover those behind and a caller drawing the plates in order
    // gets the nearer names on top. Entries of equal depth may come out in either order, as
    // std::sort is not stable.
    std::sort(bodies.begin(), bodies.end(), [](const Body& x, const Body& y) { return x.depth > y.depth; });
    std::vector<NamePlate> plates;
    for (const Body& body : bodies) {
        body.paint(canvas);
        plates.push_back(body.plate);
    }
    // Glows take no part in the sort, so one behind a body still shows over it.
    PaintGlows(canvas, view);
    return plates;
}

} // namespace eng
