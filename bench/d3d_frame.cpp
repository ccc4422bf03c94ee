// One frame of the device: 10,000 textured, lit triangles in a 160 × 160 viewport, drawn as 20
// trilists of 500 triangles each with a recorded state block per trilist (as a shape model draws),
// then Present and reading the frame back (as a screenshot does). Reports the median frame time.
//
// The same frame with the recording backend in counting mode measures the device layer alone
// (checks, state blocks, bookkeeping) without any GL work; its share of the GL frame is reported.
//
// Run under xvfb-run (real Mesa GL). Target: under 5 ms a frame.
#include "platform/d3d/d3d8.h"
#include "tests/support/windowed_device.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using namespace d3d;

constexpr int kSide = 160;
constexpr int kTrilists = 20;
constexpr int kTrianglesPerList = 500;

struct Vertex {
    float x, y, z, nx, ny, nz, u, v;
};

struct Scene {
    std::unique_ptr<d3dtest::WindowedDevice> made;
    Direct3DDevice8Ptr device;
    Direct3DTexture8Ptr texture;
    Direct3DVertexBuffer8Ptr vertices;
    std::vector<Direct3DIndexBuffer8Ptr> trilists;
    std::vector<DWORD> blocks;
    UINT vertexCount = 0;

    bool build(const std::shared_ptr<D3DTestHooks>& hooks)
    {
        d3dtest::WindowedDeviceSpec spec;
        spec.width = spec.height = kSide;
        spec.format = D3DFMT_X8R8G8B8;
        spec.hooks = hooks;
        made = std::make_unique<d3dtest::WindowedDevice>(spec);
        device = made->device;
        if (!device)
            return false;

        // A bumpy grid of 71 × 71 vertices: 70 × 70 × 2 = 9,800 triangles, topped up to 10,000
        // by repeating the first rows' triangles.
        const int n = 71;
        std::vector<Vertex> grid;
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                const float x = i / float(n - 1) * 2 - 1, y = j / float(n - 1) * 2 - 1;
                grid.push_back({x, y, 0.1f * std::sin(x * 7) * std::cos(y * 5), 0, 0, -1, x, y});
            }
        }
        vertexCount = static_cast<UINT>(grid.size());
        device->CreateVertexBuffer(vertexCount * sizeof(Vertex), D3DUSAGE_WRITEONLY, 0x112, D3DPOOL_MANAGED, &vertices);
        D3DVertexBuffer8SetData(vertices, 0, vertexCount * sizeof(Vertex), 0, grid.data());
        std::vector<std::uint16_t> all;
        for (int j = 0; j + 1 < n; ++j) {
            for (int i = 0; i + 1 < n; ++i) {
                const auto a = std::uint16_t(j * n + i), b = std::uint16_t(a + 1), c = std::uint16_t(a + n),
                           d = std::uint16_t(c + 1);
                all.insert(all.end(), {a, c, b, b, c, d});
            }
        }
        while (all.size() < size_t(kTrilists * kTrianglesPerList * 3))
            all.insert(all.end(), all.begin(), all.begin() + 6);
        for (int t = 0; t < kTrilists; ++t) {
            Direct3DIndexBuffer8Ptr ib;
            const UINT bytes = kTrianglesPerList * 3 * 2;
            device->CreateIndexBuffer(bytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib);
            D3DIndexBuffer8SetData(ib, 0, bytes, 0, all.data() + size_t(t) * kTrianglesPerList * 3);
            trilists.push_back(ib);
        }

        device->CreateTexture(64, 64, 6, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
        for (UINT level = 0; level < texture->GetLevelCount(); ++level) {
            D3DLOCKED_RECT locked;
            D3DSURFACE_DESC desc;
            texture->GetLevelDesc(level, &desc);
            texture->LockRect(level, &locked, nullptr, 0);
            for (UINT y = 0; y < desc.Height; ++y)
                for (UINT x = 0; x < desc.Width; ++x)
                    reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch)[x] =
                        ((x ^ y) & 4) ? 0xFFE0C080 : 0xFF406080;
            texture->UnlockRect(level);
        }

        D3DXMATRIX view, projection;
        const D3DXVECTOR3 eye(0, 0, -2.5f), at(0, 0, 0), up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4, 1, 1, 1800);
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &projection);
        D3DLIGHT8 light;
        light.Diffuse = light.Specular = {1, 1, 1, 1};
        light.Direction = {-0.5f, -0.5f, 1.5f};
        device->SetLight(0, &light);
        device->LightEnable(0, TRUE);
        device->SetRenderState(D3DRS_AMBIENT, 0xFF505050);
        device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);

        for (int t = 0; t < kTrilists; ++t) {
            device->BeginStateBlock();
            D3DMATERIAL8 material;
            material.Diffuse = material.Ambient = {1, 1, 1, 1};
            material.Power = 1;
            device->SetMaterial(&material);
            device->SetTexture(0, texture);
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, t % 2);
            device->SetRenderState(D3DRS_ALPHAREF, 160);
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            DWORD token = 0;
            device->EndStateBlock(&token);
            blocks.push_back(token);
        }
        return true;
    }

    QImage frame()
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1, 0);
        device->BeginScene();
        device->SetVertexShader(0x112);
        device->SetStreamSource(0, vertices, sizeof(Vertex));
        for (int t = 0; t < kTrilists; ++t) {
            D3DXMATRIX world;
            D3DXMatrixIdentity(&world);
            device->SetTransform(D3DTS_WORLD, &world);
            device->ApplyStateBlock(blocks[t]);
            device->SetIndices(trilists[t], 0);
            device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, vertexCount, 0, kTrianglesPerList);
        }
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        Direct3DSurface8Ptr backBuffer;
        device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
        return backBuffer->ToImage();
    }
};

double medianFrameMs(benchmark::State& state, Scene& scene)
{
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QImage image = scene.frame();
        benchmark::DoNotOptimize(image.constBits());
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (times.empty())
        return 0;
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

double glMedianMs = 0;

void BM_FrameWithOpenGL(benchmark::State& state)
{
    Scene scene;
    if (!scene.build(nullptr)) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    scene.frame(); // uploads
    glMedianMs = medianFrameMs(state, scene);
    state.counters["median_ms"] = glMedianMs;
    state.counters["target_ms"] = 5.0;
}
BENCHMARK(BM_FrameWithOpenGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DeviceLayerWithoutGL(benchmark::State& state)
{
    const std::shared_ptr<D3DTestHooks> hooks = RecordingHooks();
    hooks->recording->setKeepLines(false);
    Scene scene;
    if (!scene.build(hooks)) {
        state.SkipWithError("no device");
        return;
    }
    const double layerMs = medianFrameMs(state, scene);
    state.counters["median_ms"] = layerMs;
    if (glMedianMs > 0)
        state.counters["share_of_gl_frame"] = layerMs / glMedianMs;
}
BENCHMARK(BM_DeviceLayerWithoutGL)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
