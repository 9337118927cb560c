#pragma once
// The world renderer's shaders: the lit solids (one directional light with its shadow map, an ambient
// term brighter from the sky than from the ground), their depth from the light for the shadow map, and
// the particles as soft round sprites that face the camera.

namespace frontend::shaders {

// Per vertex: position and normal of the unit solid; per instance: the model matrix and the colour.
inline constexpr const char* kSolidVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLight;
void main() {
  mat4 model = mat4(iM0, iM1, iM2, iM3);
  vec4 world = model * vec4(aPos, 1.0);
  gl_Position = uViewProj * world;
  // A turned and scaled solid: its normal turns with it and leans away from the stretched axes.
  vec3 s = vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz));
  vNormal = mat3(model) * (aNormal / max(s, vec3(1e-8)));
  vColor = iColor;
  vLight = uLightViewProj * world;
}
)";

inline constexpr const char* kSolidFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec4 vLight;
uniform vec3 uLight;
uniform float uAmbient;
uniform float uShadowStrength;
uniform sampler2DShadow uShadow;
out vec4 fragColor;
float Lit() {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // One filtered tap compares a 2 x 2 block of texels: a soft edge at the cost of one look-up.
  return texture(uShadow, p);
}
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLight), 0.0);
  // Faces turned from the sun take no light to shadow.
  float lit = diffuse > 0.0 ? mix(1.0, Lit(), uShadowStrength) : 1.0;
  float sky = uAmbient * (0.85 + 0.15 * n.y);
  fragColor = vec4(vColor.rgb * (sky + (1.0 - uAmbient) * diffuse * lit), vColor.a);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Per vertex: a corner of the unit square; per instance: the sprite's centre and size, and its colour.
inline constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec3 world = iCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iCentreSize.w;
  gl_Position = uViewProj * vec4(world, 1.0);
  vUv = aCorner * 2.0;
  vColor = iColor;
}
)";

inline constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vUv);
  if (d >= 1.0) discard;
  // Bright at the heart, soft to the rim.
  float a = vColor.a * (1.0 - smoothstep(0.25, 1.0, d));
  fragColor = vec4(mix(vColor.rgb, vec3(1.0), 0.35 * (1.0 - smoothstep(0.0, 0.45, d))), a);
}
)";

}  // namespace frontend::shaders
