/*
 * Supplies the GLSL text of the 3D pass: a generated block of defines that turns one pair of lit
 * sources into a program for each style and light count, and fixed sources for the background and
 * the particles. The lit stages need litPrologue's text first and kLitCommon next, because light()
 * loops to POINT_LIGHTS and both stages call it. Per-instance values enter as vertex attributes
 * and reach the fragment stage through flat varyings, while camera, lights and skins come from the
 * two uniform blocks. Varyings that exist only for some styles are declared under the same
 * conditions in both stages, so those conditions must change together.
 */
#include "frontend/render/scene_shaders.h"

#include <utility>

namespace frontend::shaders {

// Specialisation happens in the preprocessor: each #if on STYLE keeps one branch, so the driver
// compiles no code of the other styles. GLSL does not read an undefined name in #if as 0 the way C
// does, so a new Style needs a row in the table below before a source can compare STYLE with its
// name. The table takes the numbers from the enum, so reordering the enum needs no change here.
std::string litPrologue(Style style, int pointLights) {
  std::string head;
  // Appends one whole line, newline included, since a directive ends at its line's end: a name of
  // POINT_LIGHTS and a value of 2 give "#define POINT_LIGHTS 2".
  auto define = [&](const char* name, int value) {
    head += "#define " + std::string(name) + " " + std::to_string(value) + "\n";
  };
  // The style names the sources test STYLE against, by the enum's own values.
  for (const auto& [name, named] : {std::pair{"PLAIN", Style::Plain},
                                    {"BALL", Style::Ball},
                                    {"COURT", Style::Court},
                                    {"BOARD", Style::Board},
                                    {"GLASS", Style::Glass},
                                    {"UNLIT", Style::Unlit},
                                    {"BLOB", Style::Blob},
                                    {"VERTEX_LIT", Style::VertexLit},
                                    {"PARQUET", Style::Parquet}})
    define(name, static_cast<int>(named));
  // Must equal one of the numbers defined above. With any other value no style test would match,
  // and the sources would fall through to the general lit path.
  define("STYLE", static_cast<int>(style));
  // Bounds the light loop with a constant, so it can be unrolled. With 0 the loop body never runs
  // and only ambient and sun remain. The block's arrays hold four entries, so the caller must keep
  // the count within 0 to SceneRenderer::kMaxPointLights; the value is not checked here.
  define("POINT_LIGHTS", pointLights);
  // Holds defines only. The #version line has to come before it, as GLSL allows nothing but
  // comments and blanks ahead of that directive.
  return head;
}

// Per-frame data every lit program reads (std140; mirrored by SceneRenderer's FrameBlock) and
// the lighting, which the vertex-lit style evaluates per vertex.
const char* const kLitCommon = R"(
layout(std140) uniform Frame {
  mat4 uViewProjection;
  vec4 uCameraPosition;
  vec4 uSunDirection;
  vec4 uSunColor;
  vec4 uSkyColor;
  vec4 uGroundColor;
  vec4 uPointPosition[4];  // xyz, range
  vec4 uPointColor[4];
};
layout(std140) uniform Skins {
  vec4 uSkinBase[10];  // rgb, metallic
  vec4 uSkinSeam[10];  // rgb, pattern
};

// x^s near x = 1, where highlights live, as exp2(s (x - 1) / ln 2): one exp2 instead of pow's
// log2 and exp2.
float highlight(float x, float s) { return exp2(s * 1.442695 * (min(x, 1.0) - 1.0)); }

vec3 light(vec3 albedo, vec3 world, vec3 n, vec3 v, float metallic, float smoothness) {
  vec3 color = albedo * mix(uGroundColor.rgb, uSkyColor.rgb, n.y * 0.5 + 0.5);
  float shininess = mix(8.0, 160.0, smoothness);
  vec3 specTint = mix(vec3(0.04), albedo, metallic);
  vec3 l = -uSunDirection.xyz;
  float ndl = max(dot(n, l), 0.0);
  vec3 h = normalize(l + v);
  color += albedo * uSunColor.rgb * ndl * (1.0 - metallic * 0.6);
  color += uSunColor.rgb * specTint * highlight(dot(n, h), shininess) * (0.3 + smoothness * 2.0) * step(0.0, ndl);
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 toLight = uPointPosition[i].xyz - world;
    float d = length(toLight);
    float fall = clamp(1.0 - d / uPointPosition[i].w, 0.0, 1.0);
    fall *= fall;
    vec3 pl = toLight / max(d, 1e-4);
    vec3 ph = normalize(pl + v);
    color += fall * uPointColor[i].rgb * (albedo * max(dot(n, pl), 0.0) +
                                           specTint * highlight(dot(n, ph), shininess));
  }
  return color;
}
)";

// Places each instance. Locations 3 to 9 follow the order of SceneRenderer::Instance, with the
// matrix as four columns. Normals use the inverse transpose, so uneven scaling keeps them
// perpendicular. For a ball the square grows with nearness: radius 3 seen from distance 5 gives 3
// * 5 / sqrt(25 - 9) = 3.75, where a square of half size 3 would clip the outline. Holding d just
// above the radius keeps that root real when the eye is inside the ball, and the helper axis
// switches when f is nearly vertical because the cross product would shrink towards zero.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
layout(location = 9) in vec4 iEmission;
// Only what the style reads is interpolated: every varying costs per pixel.
#define NEEDS_LOCAL (STYLE == BALL || STYLE == COURT || STYLE == BOARD || STYLE == BLOB)
#define LIT (STYLE != UNLIT && STYLE != BLOB)
out vec3 vWorld;
out vec3 vNormal;
#if NEEDS_LOCAL
out vec3 vLocal;
#endif
#if STYLE == BOARD
out vec3 vLocalNormal;
#endif
#if STYLE == VERTEX_LIT
out vec3 vLit;
#endif
#if STYLE == BALL
uniform vec3 uSize;
flat out vec3 vEye;
flat out mat3 vNormalMatrix;
#endif
flat out vec4 vColor;
flat out vec4 vParams;
flat out vec3 vEmission;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
#if STYLE == BALL
  // A ball is ray-cast: its mesh is a square, turned to the camera and just covering the
  // ball's outline, and the fragment shader finds the sphere behind each pixel. Its outline,
  // seams and depth are exact at any size, for two triangles.
  mat4 toLocal = inverse(model);
  vec3 centre = model[3].xyz;
  float radius = 0.5 * uSize.x *
                 max(max(length(model[0].xyz), length(model[1].xyz)), length(model[2].xyz));
  vec3 toCamera = uCameraPosition.xyz - centre;
  float eyeDistance = length(toCamera);
  float d = max(eyeDistance, radius * 1.001);
  vec3 f = toCamera / max(eyeDistance, 1e-6);
  vec3 right = normalize(cross(abs(f.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), f));
  vec3 up = cross(f, right);
  // The cone from the eye that touches the sphere, cut at the centre.
  float halfSize = radius * d / sqrt(d * d - radius * radius);
  vec4 world = vec4(centre + (right * aPosition.x + up * aPosition.y) * halfSize, 1.0);
  vLocal = (toLocal * world).xyz;
  vEye = (toLocal * vec4(uCameraPosition.xyz, 1.0)).xyz;
  vNormalMatrix = transpose(mat3(toLocal));
#else
  vec4 world = model * vec4(aPosition, 1.0);
#if LIT
  vNormal = transpose(inverse(mat3(model))) * aNormal;
#else
  vNormal = aNormal;
#endif
#if NEEDS_LOCAL
  vLocal = aPosition;
#endif
#endif
  vWorld = world.xyz;
#if STYLE == BOARD
  vLocalNormal = aNormal;
#endif
#if STYLE == VERTEX_LIT
  vec3 n = normalize(vNormal);
  vec3 toCamera = uCameraPosition.xyz - world.xyz;
  // A flat face (or a strand of the net, too thin to show its twist) shows the camera the
  // same side at every vertex: the side the rasteriser would call its facing.
  if (dot(n, toCamera) < 0.0) n = -n;
  vLit = light(iColor.rgb, world.xyz, n, normalize(toCamera), iParams.y, iParams.z) + iEmission.rgb;
#endif
  vColor = iColor;
  vParams = iParams;
  vEmission = iEmission.rgb;
  gl_Position = uViewProjection * world;
}
)";

// One program per style and point-light count (STYLE and POINT_LIGHTS are defined in front):
// llvmpipe runs every branch of a shader under masks and a loop with a uniform trip count is
// dear, so each program holds only its own style's code and an unrolled light loop.
const char* const kLitFragment = R"(
#define NEEDS_LOCAL (STYLE == BALL || STYLE == COURT || STYLE == BOARD || STYLE == BLOB)
in vec3 vWorld;
in vec3 vNormal;
#if NEEDS_LOCAL
in vec3 vLocal;
#endif
#if STYLE == BOARD
in vec3 vLocalNormal;
#endif
#if STYLE == VERTEX_LIT
in vec3 vLit;
#endif
#if STYLE == BALL
flat in vec3 vEye;  // the camera, in the ball's own space
flat in mat3 vNormalMatrix;
#endif
flat in vec4 vColor;
flat in vec4 vParams;  // skin, metallic, smoothness, unused
flat in vec3 vEmission;
uniform vec3 uSize;
out vec4 fragColor;

float line(float d, float width) {
  float aa = fwidth(d) * 0.75 + 1e-5;
  return 1.0 - smoothstep(width * 0.5 - aa, width * 0.5 + aa, abs(d));
}

// Free of sin(): every implementation rounds these products alike, while sin() of a large
// argument comes out differently on each, which gave a plank another tone on another GPU.
float hash(float n) {
  n = fract(n * 0.1031);
  n *= n + 33.33;
  n *= n + n;
  return fract(n);
}

#if STYLE == COURT || STYLE == PARQUET
// Planks along z, 14 cm wide, on the world's grid so that the court and the floor around it
// run on; boards of 2.4 m end at staggered joints. Each plank has its own tone, which is what
// still reads as wood far off and at a grazing angle.
vec3 woodColor(vec3 wood) {
  vec2 p = vWorld.xz;
  float plankWidth = 0.14;
  float plank = floor(p.x / plankWidth);
  float along = p.y + hash(plank) * 3.0;
  float board = floor(along / 2.4);
  vec3 c = wood * (0.8 + 0.28 * hash(plank * 7.0 + board));
  float seam = line((fract(p.x / plankWidth) - 0.5) * plankWidth, 0.006);
  float joint = line((fract(along / 2.4) - 0.5) * 2.4, 0.006);
  return c * (1.0 - 0.3 * max(seam, joint));
}
#endif

#if STYLE == COURT
vec3 courtColor(vec3 wood) {
  vec2 p = vLocal.xz;
  vec2 halfSize = uSize.xz * 0.5;
  vec3 c = woodColor(wood);

  float baseline = halfSize.y;
  vec2 basket = vec2(0.0, baseline - 1.575);
  float w = 0.05;
  // The painted key under the basket, thin enough for the wood to show through.
  if (abs(p.x) < 2.45 && p.y > baseline - 5.8) c = mix(c, vec3(0.75, 0.2, 0.14), 0.6);
  // The centre circle's paint.
  if (length(p - vec2(0.0, -halfSize.y)) < 1.8) c = mix(c, vec3(0.75, 0.2, 0.14), 0.6);
  float m = 0.0;
  m = max(m, line(abs(p.x) - (halfSize.x - w * 0.5), w));
  m = max(m, line(abs(p.y) - (halfSize.y - w * 0.5), w));
  if (p.y > baseline - 5.8) m = max(m, line(abs(p.x) - 2.45, w));
  if (abs(p.x) < 2.45) m = max(m, line(p.y - (baseline - 5.8), w));
  m = max(m, line(length(p - vec2(0.0, baseline - 5.8)) - 1.8, w));
  m = max(m, line(length(p - vec2(0.0, -halfSize.y)) - 1.8, w));
  if (p.y > basket.y - 1.42) m = max(m, line(abs(p.x) - 6.6, w));
  else m = max(m, line(length(p - basket) - 6.75, w));
  return mix(c, vec3(0.96, 0.95, 0.9), m);
}
#endif

#if STYLE == BOARD
vec4 boardColor(vec4 glass) {
  vec2 p = vLocal.xy;
  vec2 halfSize = uSize.xy * 0.5;
  float face = step(0.5, abs(vLocalNormal.z));
  float edge = min(halfSize.x - abs(p.x), halfSize.y - abs(p.y));
  float frame = 1.0 - smoothstep(0.045, 0.055, edge);
  vec2 q = p - vec2(0.0, -halfSize.y + 0.15 + 0.225);
  float square = line(max(abs(q.x) - 0.295, abs(q.y) - 0.225), 0.05);
  float paint = max(max(frame, square), 1.0 - face);
  return mix(glass, vec4(0.97, 0.97, 0.97, 1.0), paint);
}
#endif

#if STYLE == BALL
vec3 hue(float h) {
  return clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
}

vec3 ballColor(vec3 n, int skin, out float metallic) {
  vec4 base = uSkinBase[skin];
  vec4 seamColor = uSkinSeam[skin];
  int pattern = int(seamColor.w + 0.5);
  metallic = base.w;
  vec3 c = base.rgb;
  vec3 seamRgb = seamColor.rgb;
  if (pattern == 1) {
    c = mix(base.rgb, seamColor.rgb, step(0.5, fract(n.y * 2.5 + 0.25)));
    seamRgb = vec3(0.08);
  } else if (pattern == 2) {
    c = n.x > 0.0 ? base.rgb : seamColor.rgb;
  } else if (pattern == 3) {
    float lat = acos(clamp(n.y, -1.0, 1.0)) / 3.14159 * 9.0;
    float lon = (atan(n.z, n.x) / 6.28318 + 0.5) * 18.0;
    vec2 cell = fract(vec2(lon + floor(lat) * 0.5, lat)) - 0.5;
    c = mix(base.rgb, seamColor.rgb, 1.0 - smoothstep(0.18, 0.24, length(cell)));
    seamRgb = seamColor.rgb * 0.8;
  } else if (pattern == 4) {
    c = hue(atan(n.z, n.x) / 6.28318 + 0.5) * 0.85 + 0.1;
    seamRgb = vec3(0.08);
  }
  // Leather pebbling: a faint speckle keeps large balls from looking like plastic.
  c *= 0.94 + 0.06 * hash(floor(n.x * 90.0) + floor(n.y * 90.0) * 57.0 + floor(n.z * 90.0) * 113.0);
  float w = 0.04;
  float seams = max(max(line(n.x, w), line(n.y, w)), line(abs(n.z) - 0.72, w));
  return mix(c, seamRgb, seams);
}
#endif

void main() {
#if STYLE == UNLIT
  fragColor = vColor;
#elif STYLE == VERTEX_LIT
  fragColor = vec4(vLit, vColor.a);
#elif STYLE == BLOB
  float r = length(vLocal.xy) * 2.0;
  fragColor = vec4(0.0, 0.0, 0.0, vColor.a * (1.0 - smoothstep(0.3, 1.0, r)));
#else
#if STYLE == BALL
  // Where the eye's ray through this pixel meets the sphere, in the ball's space (measured
  // from the ray's nearest point to the centre, which keeps precision far from the ball).
  float radius = 0.5 * uSize.x;
  vec3 ray = vLocal - vEye;
  float rayLength = length(ray);
  vec3 dir = ray / rayLength;
  float along = -dot(vEye, dir);
  vec3 nearest = vEye + along * dir;
  float inside = radius * radius - dot(nearest, nearest);
  float reach = (along - sqrt(max(inside, 0.0))) / rayLength;
  vec3 local = vEye + reach * ray;
  vec3 world = uCameraPosition.xyz + reach * (vWorld - uCameraPosition.xyz);
  vec3 n = normalize(vNormalMatrix * local);
  vec4 clip = uViewProjection * vec4(world, 1.0);
  gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
#else
  vec3 world = vWorld;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
#endif
  vec3 v = normalize(uCameraPosition.xyz - world);
  vec4 albedo = vColor;
  float metallic = vParams.y;
  float smoothness = vParams.z;
#if STYLE == BALL
  float skinMetal;
  albedo.rgb = ballColor(normalize(local), int(vParams.x + 0.5), skinMetal);
  metallic = max(metallic, skinMetal);
#elif STYLE == COURT
  albedo.rgb = courtColor(albedo.rgb);
#elif STYLE == PARQUET
  albedo.rgb = woodColor(albedo.rgb);
#elif STYLE == BOARD
  albedo = boardColor(albedo);
#endif
  vec3 color = light(albedo.rgb, world, n, v, metallic, smoothness) + vEmission;
  float alpha = albedo.a;
#if STYLE == GLASS || STYLE == BOARD
  // Glass shows more of itself at grazing angles.
  if (alpha < 1.0) alpha = mix(alpha, 1.0, pow(1.0 - abs(dot(n, v)), 3.0) * 0.6);
#endif
  fragColor = vec4(color, alpha);
#if STYLE == BALL
  // Last, so the seams' derivatives still see the pixels beside the outline.
  if (inside < 0.0) discard;
#endif
#endif
}
)";

// Covers the screen with one triangle made from gl_VertexID alone, so no vertex buffer is read,
// though a core context still needs a vertex array bound. Vertices 0, 1 and 2 give p = (0,0),
// (2,0) and (0,2), hence corners (-1,-1), (3,-1) and (-1,3); clipping leaves exactly the viewport,
// across which vUv runs from 0 to 1. A depth of 0.9999 sits just inside the far plane: it passes a
// less-than test against a buffer cleared to 1, yet fails behind nearer meshes. Drawing it
// requires three vertices.
const char* const kBackgroundVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.9999, 1.0);
}
)";

// Blends from uBottom at the lower edge to uTop at the upper one, then darkens by squared distance
// from the middle. The factor is 1 at the centre, 1 - 0.35 * 0.25 = 0.9125 halfway along an edge
// and 1 - 0.35 * 0.5 = 0.825 in a corner. Alpha is 1, so the result replaces what was there even
// with blending on.
const char* const kBackgroundFragment = R"(
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  vec3 c = mix(uBottom, uTop, smoothstep(0.0, 1.0, vUv.y));
  float vignette = 1.0 - 0.35 * dot(vUv - 0.5, vUv - 0.5);
  fragColor = vec4(c * vignette, 1.0);
}
)";

// Turns each particle to the camera by stepping from its centre along the camera's right and up
// vectors, which must be perpendicular unit vectors or the quad is skewed or resized. With size
// 0.2, corner (0.5, 0.5) lands 0.1 to the right and 0.1 up. The corner doubles as vUv, so the
// fragment stage measures shapes in units of the quad whatever its size. The shape number arrives
// as a float; adding 0.5 before truncating makes 1.9999 become 2 rather than 1.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iShape;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
flat out vec4 vColor;
flat out int vShape;
void main() {
  vec3 world = iCenterSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iCenterSize.w;
  vUv = aCorner;
  vColor = iColor;
  vShape = int(iShape + 0.5);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Cuts the shape out of the quad through alpha alone; colour is not multiplied by it, so blending
// must use source alpha. Doubling the length makes r equal 1 at a distance of 0.5. For the star,
// abs(cos(2.5 * ang)) peaks every 72 degrees, giving five points of radius 1 and notches of 0.55;
// it is 0 at both 180 and -180 degrees, so the jump in atan leaves no seam. Shape 2 is a ring,
// solid for r from 0.81 to 0.89 and gone by 0.77 and 0.93. Shape 3 is a hard square 0.7 wide, and
// other numbers give a soft dot.
const char* const kParticleFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
flat in int vShape;
out vec4 fragColor;
void main() {
  float r = length(vUv) * 2.0;
  float a;
  if (vShape == 1) {
    // Five-pointed star: radius modulated by the angle.
    float ang = atan(vUv.y, vUv.x);
    float star = 0.55 + 0.45 * pow(abs(cos(ang * 2.5)), 3.0);
    a = 1.0 - smoothstep(star * 0.8, star, r);
    a = max(a, 0.5 * (1.0 - smoothstep(0.0, 0.5, r)));
  } else if (vShape == 2) {
    a = 1.0 - smoothstep(0.04, 0.08, abs(r - 0.85));
  } else if (vShape == 3) {
    a = step(max(abs(vUv.x), abs(vUv.y)), 0.35);
  } else {
    a = pow(1.0 - smoothstep(0.0, 1.0, r), 1.5);
  }
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace frontend::shaders
