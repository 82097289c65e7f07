/*
 * Writes health lines to a file opened once, at most one per period, counting entities whose
 * position has become NaN or infinite.
 */
#include "app/RunSamples.h"

#include <unistd.h>

#include <cmath>
#include <fstream>

#include "engine/runtime/Engine.h"

namespace sh {

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // statm counts pages: 1000 resident pages of 4096 bytes give 4000 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool RunSamples::Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

RunSamples::~RunSamples() {
    if (file_) std::fclose(file_);
}

void RunSamples::Frame(Engine& engine) {
    const double now = engine.GetClock().RealTime();
    if (!file_ || now < next_) return;
    // Counted from now, not from the missed deadline: a sample at 30.4 puts the next at 60.4.
    next_ = now + kPeriod;
    const Scene* scene = engine.CurrentScene();
    long lost = 0;
    for (const Entity* e : scene ? scene->Entities() : std::vector<Entity*>{}) {
        const Vec3 p = e->Position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) ++lost;
    }
    std::fprintf(file_, "%.1f %zu %ld %ld\n", now, scene ? scene->EntityCount() : 0, ResidentKiB(), lost);
    std::fflush(file_);
}

}  // namespace sh
