#include "engine/content/ParseAhead.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "engine/content/ContentLoader.h"
#include "engine/core/FileText.h"
#include "engine/core/ProcessMemory.h"

namespace Engine::ParseAhead {

namespace {

// A file's key: its lexically normal path, so that one file has one key
// however it is spelt. A path with no empty, "." or ".." part (a folder
// joined with a listed name) is normal as it stands.
std::string Key(const std::filesystem::path& file) {
    const std::string& s = file.native();
    bool normal = !s.empty() && s.find('\\') == std::string::npos;
    for (std::size_t begin = s[0] == '/' ? 1 : 0; normal && begin <= s.size();) {
        const std::size_t end = std::min(s.find('/', begin), s.size());
        const std::string_view part(s.data() + begin, end - begin);
        normal = !part.empty() && part != "." && part != "..";
        begin = end + 1;
    }
    return normal ? s : file.lexically_normal().string();
}

struct Job {
    std::function<void()> task;  // a job posted by Post (no file)
    std::filesystem::path file;
    bool scene = false;  // prepares the templates it names once read
    bool done = false;
    bool readable = false;
    bool ok = false;
    std::string text;
    Json json;
    JsonReadError error;
};

// The template names of a scene's objects ("template" members), nested ones included.
void TemplateNames(const Json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "template" && it.value().is_string()) out.push_back(it.value().get<std::string>());
            else TemplateNames(it.value(), out);
        }
    } else if (j.is_array()) {
        for (const Json& e : j) TemplateNames(e, out);
    }
}

class Workers {
public:
    ~Workers() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
            _queue.clear();
        }
        _work.notify_all();
        for (std::thread& t : _threads) t.join();
    }

    // Queues the files at once (one lock: threads that start meanwhile do
    // not wait for the main thread file by file), then starts the threads.
    void Add(const std::vector<std::filesystem::path>& files) {
        {
            std::lock_guard lock(_mutex);
            for (const auto& f : files) AddLocked(f, f.parent_path().filename() == "scenes");
            while (_threads.size() < std::min(Wanted(), _queue.size())) _threads.emplace_back([this] { Run(); });
        }
        _work.notify_all();
    }

    void Post(std::function<void()> task) {
        {
            std::lock_guard lock(_mutex);
            auto job = std::make_shared<Job>();
            job->task = std::move(task);
            _queue.push_back(std::move(job));
            if (_threads.size() < Wanted()) _threads.emplace_back([this] { Run(); });
        }
        _work.notify_one();
    }

    // `text` null: the job's own reading of the file counts.
    std::optional<bool> Take(const std::string* text, const std::string& file, Json& out, JsonReadError& error) {
        if (!_any.load(std::memory_order_acquire)) return std::nullopt;
        std::shared_ptr<Job> job;
        bool here = false;
        {
            std::unique_lock lock(_mutex);
            const auto it = _jobs.find(Key(file));
            if (it == _jobs.end()) return std::nullopt;
            job = it->second;
            _jobs.erase(it);
            if (_jobs.empty()) _any.store(false, std::memory_order_release);
            // Not started yet: it is read here, from the text given.
            here = !job->done && std::erase(_queue, job) > 0;
            if (!here) _finished.wait(lock, [&] { return job->done; });
        }
        if (here) Execute(*job, text);
        if (!job->readable || (text && job->text != *text)) return std::nullopt;
        if (!job->ok) {
            error = std::move(job->error);
            return false;
        }
        out = std::move(job->json);
        return true;
    }

    void Clear() {
        std::lock_guard lock(_mutex);
        _queue.clear();
        _jobs.clear();
        _any.store(false, std::memory_order_release);
    }

private:
    // Threads to run: one fewer than the cores, at most three. (The count is
    // read once: the library reads it from a file each time.)
    static std::size_t Wanted() {
        static const std::size_t wanted = [] {
            const unsigned cores = std::thread::hardware_concurrency();
            return std::size_t(cores <= 2 ? 1 : cores >= 5 ? 3 : cores - 1);
        }();
        return wanted;
    }

    void AddLocked(const std::filesystem::path& file, bool scene) {
        std::string key = Key(file);
        if (_jobs.count(key)) return;
        auto job = std::make_shared<Job>();
        job->file = file;
        job->scene = scene;
        _queue.push_back(job);
        _jobs.emplace(std::move(key), std::move(job));
        _any.store(true, std::memory_order_release);
    }

    void Run() {
        ProcessMemory::PrepareWorkerHeap();
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(_mutex);
                _work.wait(lock, [&] { return _stop || !_queue.empty(); });
                if (_stop) return;
                job = std::move(_queue.front());
                _queue.pop_front();
            }
            if (!job->task) Execute(*job, nullptr);
            else try {
                job->task();
            } catch (...) {
                // A task reports its own failures; none ends the thread.
            }
        }
    }

    // Reads the job's file (or takes `text`), parses it, and prepares the
    // templates a scene names.
    void Execute(Job& job, const std::string* text) {
        std::vector<std::string> templates;
        try {
            if (text) job.text = *text;
            job.readable = text || ReadFileText(job.file, job.text);
            if (job.readable) job.ok = ReadJsonDocument(job.text, ContentLoader::MaxJsonDepth, job.json, job.error);
            if (job.ok && job.scene) TemplateNames(job.json, templates);
        } catch (...) {
            job.readable = false;  // out of memory, say: the loader reads the file itself
        }
        {
            std::lock_guard lock(_mutex);
            job.done = true;
            if (_stop) templates.clear();
            const auto dir = job.file.parent_path().parent_path() / "templates";
            for (const std::string& name : templates)
                if (!name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos)
                    AddLocked(dir / (name + ".json"), false);
            if (!templates.empty() && _threads.size() < Wanted()) _threads.emplace_back([this] { Run(); });
        }
        _finished.notify_all();
        if (!templates.empty()) _work.notify_all();
    }

    std::mutex _mutex;
    std::condition_variable _work, _finished;
    std::deque<std::shared_ptr<Job>> _queue;
    std::unordered_map<std::string, std::shared_ptr<Job>> _jobs;  // prepared, not taken, by file
    std::vector<std::thread> _threads;
    std::atomic<bool> _any{false};
    bool _stop = false;
};

#ifndef __EMSCRIPTEN__
Workers& TheWorkers() {
    static Workers workers;
    return workers;
}
#endif

}  // namespace

void Prepare(const std::vector<std::filesystem::path>& files) {
#ifndef __EMSCRIPTEN__
    if (!files.empty()) TheWorkers().Add(files);
#else
    (void)files;
#endif
}

std::optional<bool> Take(const std::string& text, const std::string& file, Json& out, JsonReadError& error) {
#ifndef __EMSCRIPTEN__
    return TheWorkers().Take(&text, file, out, error);
#else
    (void)text, (void)file, (void)out, (void)error;
    return std::nullopt;
#endif
}

std::optional<bool> TakeFile(const std::string& file, Json& out, JsonReadError& error) {
#ifndef __EMSCRIPTEN__
    return TheWorkers().Take(nullptr, file, out, error);
#else
    (void)file, (void)out, (void)error;
    return std::nullopt;
#endif
}

void Post(std::function<void()> task) {
#ifndef __EMSCRIPTEN__
    TheWorkers().Post(std::move(task));
#else
    (void)task;
#endif
}

void Clear() {
#ifndef __EMSCRIPTEN__
    TheWorkers().Clear();
#endif
}

}  // namespace Engine::ParseAhead
