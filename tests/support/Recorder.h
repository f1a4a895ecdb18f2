/*
 * Lets a test check the order of engine callbacks as plain text. Recorders given the same list
 * write into it in call order, and their tags tell them apart.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hv::test {

/// Appends "<tag>:<callback>" to a shared list for every lifecycle callback it receives.
class Recorder : public Component {
public:
    // The list is held by reference and must outlive the recorder, onDestroy included. "Ping" is
    // registered by name; invoking it on tag "a" appends "a:Ping".
    Recorder(std::vector<std::string>& events, std::string tag)
        : events_(events), tag_(std::move(tag)) {
        defineMethod("Ping", [this] { note("Ping"); });
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onGUI() override { note("onGUI"); }
    void onDestroy() override { note("onDestroy"); }
    void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }

    void note(const std::string& what) { events_.push_back(tag_ + ":" + what); }

private:
    std::vector<std::string>& events_;
    std::string tag_;
};

}  // namespace hv::test
