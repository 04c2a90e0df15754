#include "engine/render/MeshPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

// What both instanced shaders read: the vertex position, the instance's model matrix in four
// columns and its colour (the locations of MeshAttributes.h), and the camera's matrix.
const std::string kInstancedInputs = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
)";

// The one light and the ambient light on a surface of `color` whose normal points along
// `normal`: the light fills what the ambient light leaves, so a face turned to a light of
// intensity 1 shows the material's own colour.
const char* kLighting = R"(uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
vec4 Lit(vec4 color, vec3 normal) {
    float diffuse = max(dot(normalize(normal), uToLight), 0.0);
    vec3 light = uAmbient + (vec3(1.0) - uAmbient) * uLightColor * diffuse;
    return vec4(color.rgb * light, color.a);
}
)";

// Normals go through the inverse transpose of the model matrix; for rotation times scale that
// is the matrix itself with each column divided by its squared length.
const std::string kWorldNormal = R"(layout(location = 1) in vec3 aNormal;
vec3 WorldNormal(mat4 model) {
    vec3 lengths2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                         dot(aModel2.xyz, aModel2.xyz));
    return mat3(model) * (aNormal / max(lengths2, vec3(1e-8)));
}
)";

// Curved meshes: lit per pixel, from the normal interpolated across the triangle. The colour
// is the instance's, the same at every corner: flat, so the rasteriser neither sets it up nor
// interpolates it per triangle.
const std::string kLitVertex = kInstancedInputs + kWorldNormal + R"(out vec3 vNormal;
flat out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vNormal = WorldNormal(model);
    vColor = aColor;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

const std::string kLitFragment = std::string(R"(#version 300 es
precision mediump float;
in vec3 vNormal;
flat in vec4 vColor;
out vec4 fragColor;
)") + kLighting + R"(void main() {
    fragColor = Lit(vColor, gl_FrontFacing ? vNormal : -vNormal);
}
)";

// Flat meshes (boxes, the floor, the walls): a triangle's normal is the same at its three
// corners, so its light is too, and is worked out once per corner for either side instead of
// once per pixel. On a CPU renderer this is most of a frame.
const std::string kFlatVertex =
    kInstancedInputs + kWorldNormal + kLighting + R"(flat out vec4 vFront;
flat out vec4 vBack;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 normal = WorldNormal(model);
    vFront = Lit(aColor, normal);
    vBack = Lit(aColor, -normal);
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* kFlatFragment = R"(#version 300 es
precision mediump float;
flat in vec4 vFront;
flat in vec4 vBack;
out vec4 fragColor;
void main() {
    fragColor = gl_FrontFacing ? vFront : vBack;
}
)";

const std::string kShadowVertex = kInstancedInputs + R"(out vec2 vLocal;
flat out vec4 vColor;
void main() {
    vLocal = aPosition.xz;
    vColor = aColor;
    gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Full strength in the middle, fading to nothing at the rim (half a unit out) and beyond it.
const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    float fade = 1.0 - smoothstep(0.15, 0.5, length(vLocal));
    fragColor = vec4(vColor.rgb, vColor.a * fade);
}
)";

// Only the sign is used: negative means the matrix mirrors, which reverses the winding. Scale (-1,
// 1, 1) gives -1, while (-1, -1, 1) gives 1 because two flips make a rotation.
float Determinant3(const Matrix4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
           m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
           m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

// The ground a blob shadow may darken: the unit square on the floor plane around its disc.
// Two triangles, where a disc would be dozens: on a CPU renderer setting up each triangle costs
// more than the corners' pixels, which the fade leaves untouched (it is 0 past the rim).
MeshPart ShadowSquare() {
    auto square = std::make_shared<Mesh>();
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) square->vertices.push_back({{x, 0, z}, Vector3::Up()});
    square->indices = {0, 1, 3, 0, 3, 2};
    square->doubleSided = true;
    square->OrientTriangles();
    MeshPart part;
    part.mesh = std::move(square);
    return part;
}

MeshInstance MakeInstance(const Matrix4& model, uint32_t color) {
    MeshInstance instance;
    std::memcpy(instance.model, model.m.data(), sizeof instance.model);
    instance.color = color;
    return instance;
}

// For rotation times scale, a column's length is the size of that axis's scale, so scale (1, 3, 2)
// gives 3. Squares are compared so that one root is enough.
float LargestColumn(const Matrix4& m) {
    float largest = 0;
    for (int c = 0; c < 3; ++c)
        largest = std::max(
            largest, m.At(0, c) * m.At(0, c) + m.At(1, c) * m.At(1, c) + m.At(2, c) * m.At(2, c));
    return std::sqrt(largest);
}

}  // namespace

MeshPass::MeshPass()
    : lit_("lit", kLitVertex.c_str(), kLitFragment.c_str()),
      flat_("flat", kFlatVertex.c_str(), kFlatFragment),
      shadow_("shadow", kShadowVertex.c_str(), kShadowFragment) {
    glGenBuffers(1, &instanceBuffer_);
    shadows_.mesh = cache_.Resolve(ShadowSquare());
}

MeshPass::~MeshPass() {
    glDeleteBuffers(1, &instanceBuffer_);
}

// Mesh 3, translucent and not mirrored, gives key 3 * 4 + 2 = 14. The reference points into
// batches_, so it holds only until a later call adds a batch.
MeshPass::Batch& MeshPass::BatchFor(int mesh, bool translucent, bool mirrored) {
    size_t key = static_cast<size_t>(mesh) * 4 + translucent * 2 + mirrored;
    if (key >= batchByKey_.size()) batchByKey_.resize(key + 1, -1);
    if (batchByKey_[key] < 0) {
        batchByKey_[key] = static_cast<int>(batches_.size());
        Batch batch;
        batch.mesh = mesh;
        batch.translucent = translucent;
        batch.mirrored = mirrored;
        batches_.push_back(std::move(batch));
    }
    return batches_[batchByKey_[key]];
}

void MeshPass::Collect(const Scene& scene, const Camera& camera, const Frustum& frustum) {
    for (Batch& b : batches_) {
        b.instances.clear();
        b.reach.clear();
    }
    shadows_.instances.clear();
    const Vector3 eye = camera.transform->Position();
    const Vector3 forward = camera.transform->Forward();
    uint32_t shadowColor = RenderSettings::shadowColor.ToRgba8();
    float floor = RenderSettings::shadowFloorHeight + 0.01f;
    const float pixelsPerUnit =
        Screen::height / 2.f / std::tan(camera.fieldOfView * 3.14159265358979f / 360);

    for (const MeshRenderer* r : MeshRenderer::Enabled()) {
        const GameObject* object = r->gameObject;
        if (object->GetScene() != &scene || !r->IsActiveAndEnabled()) continue;
        if (!camera.SeesLayer(object->layer) || r->IsCovered(scene, camera)) continue;
        const Transform& t = *object->transform;
        Vector3 position = t.Position();
        Vector3 scale = t.LossyScale();
        Matrix4 world = Matrix4::TRS(position, t.Rotation(), scale);
        for (const MeshPart& part : r->parts) {
            if (part.color.a <= 0) continue;
            Matrix4 model = world * Matrix4::TRS(part.position, part.rotation, part.scale);
            bool mirrored = Determinant3(model) < 0;
            int mesh = cache_.Resolve(part);
            Vector3 centre{model.m[12], model.m[13], model.m[14]};
            float radius = cache_.At(mesh).radius * LargestColumn(model);
            if (!frustum.SeesSphere(centre, radius)) continue;
            // A small round part on the screen takes fewer segments (setting up and binning
            // its triangles is most of what it costs a CPU renderer).
            float depth = Vector3::Dot(centre - eye, forward);
            if (!part.mesh && depth > camera.nearClip) {
                Primitive coarser = part.primitive.ForScreenRadius(radius / depth * pixelsPerUnit);
                if (coarser.segments != part.primitive.segments) mesh = cache_.Resolve(coarser);
            }
            Batch& batch = BatchFor(mesh, part.color.a < 1, mirrored);
            batch.instances.push_back(MakeInstance(model, part.color.ToRgba8()));
            batch.reach.push_back(depth + radius);
        }
        if (r->castsShadow) {
            float size = r->shadowSize * (std::fabs(scale.x) + std::fabs(scale.z)) / 2;
            if (size <= 0 || !frustum.SeesSphere({position.x, floor, position.z}, size)) continue;
            // The unit square, lying on the floor.
            Matrix4 model;
            model.m = {size, 0, 0, 0, 0, 1, 0, 0, 0, 0, size, 0, position.x, floor, position.z, 1};
            shadows_.instances.push_back(MakeInstance(model, shadowColor));
        }
    }
}

void MeshPass::Upload() {
    upload_.clear();
    opaqueOrder_.clear();
    for (size_t i = 0; i < batches_.size(); ++i) {
        Batch& b = batches_[i];
        b.offset = upload_.size();
        if (b.translucent) {
            upload_.insert(upload_.end(), b.instances.begin(), b.instances.end());
            continue;
        }
        // Opaque parts, nearest first; the big ones (the floor, the walls) reach furthest
        // back and come last.
        b.order.resize(b.instances.size());
        for (uint32_t k = 0; k < b.order.size(); ++k) b.order[k] = k;
        std::stable_sort(b.order.begin(), b.order.end(),
                         [&b](uint32_t x, uint32_t y) { return b.reach[x] < b.reach[y]; });
        for (uint32_t k : b.order) upload_.push_back(b.instances[k]);
        b.farthest = b.reach.empty() ? 0.f : b.reach[b.order.back()];
        opaqueOrder_.push_back(static_cast<int>(i));
    }
    std::stable_sort(opaqueOrder_.begin(), opaqueOrder_.end(),
                     [this](int x, int y) { return batches_[x].farthest < batches_[y].farthest; });
    shadows_.offset = upload_.size();
    upload_.insert(upload_.end(), shadows_.instances.begin(), shadows_.instances.end());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, upload_.size() * sizeof(MeshInstance), upload_.data(),
                 GL_STREAM_DRAW);
}

void MeshPass::DrawBatch(const Batch& batch, RenderStats& stats) {
    const MeshCache::GpuMesh& mesh = cache_.At(batch.mesh);
    if (batch.instances.empty() || mesh.indexCount == 0) return;
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = sizeof(MeshInstance);
    const size_t base = batch.offset * sizeof(MeshInstance);
    for (int i = 0; i < 4; ++i)
        glVertexAttribPointer(kAttribModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
    GLsizei count = static_cast<GLsizei>(batch.instances.size());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
    ++stats.drawCalls;
    stats.instances += count;
    stats.triangles += count * (mesh.indexCount / 3);
    stats.vertices += count * mesh.vertexCount;
}

void MeshPass::Draw(const Scene& scene, const Camera& camera, const Matrix4& viewProjection,
                    RenderStats& stats) {
    if (!IsValid()) return;
    Collect(scene, camera, Frustum(viewProjection));
    Upload();

    const Light* light = Light::For(&scene);
    Vector3 toLight = light ? -light->transform->Forward() : Vector3::Up();
    Color lightColor = light ? light->color : Color::Black();
    float intensity = light && light->IsActiveAndEnabled() ? light->intensity : 0;
    const Color& ambient = RenderSettings::ambientLight;

    for (const ShaderProgram* program : {&lit_, &flat_}) {
        program->Use();
        glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE,
                           viewProjection.m.data());
        glUniform3f(program->Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
        glUniform3f(program->Uniform("uLightColor"), lightColor.r * intensity,
                    lightColor.g * intensity, lightColor.b * intensity);
        glUniform3f(program->Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    }
    const ShaderProgram* inUse = &flat_;
    auto useFor = [&](const MeshCache::GpuMesh& mesh) {
        const ShaderProgram* wanted = mesh.flat ? &flat_ : &lit_;
        if (wanted != inUse) wanted->Use();
        inUse = wanted;
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Our world is left-handed and the view flips z for GL, so outward faces wind clockwise
    // on screen; a mirrored part winds the other way.
    auto setFaces = [](const Batch& b, const MeshCache::GpuMesh& mesh) {
        if (mesh.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    };
    for (int index : opaqueOrder_) {
        const Batch& b = batches_[index];
        useFor(cache_.At(b.mesh));
        setFaces(b, cache_.At(b.mesh));
        DrawBatch(b, stats);
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!shadows_.instances.empty()) {
        shadow_.Use();
        glUniformMatrix4fv(shadow_.Uniform("uViewProjection"), 1, GL_FALSE,
                           viewProjection.m.data());
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -1);
        DrawBatch(shadows_, stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
        inUse = &shadow_;
    }
    for (const Batch& b : batches_) {
        if (!b.translucent) continue;
        useFor(cache_.At(b.mesh));
        setFaces(b, cache_.At(b.mesh));
        DrawBatch(b, stats);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace engine
