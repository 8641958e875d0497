#pragma once
// The values the plot engine's threads share with the user-interface thread.
// Each has one writer at a time (named below); everyone else only reads, so
// plain atomics are enough. A display may combine values of two successive
// polls (a position's X from one reading, Y from the next), which is harmless.
//
// One object lives as long as the engine; it is passed by reference to the
// engine, the link and the front end, never reached through a global.
#include "driver/CommandQueue.h"
#include "machine/MachineParamsCell.h"

#include <atomic>
#include <cstdint>

namespace brontel {

struct EngineState {
    // The plotter answers. Link-and-status thread.
    std::atomic<bool> bOnline {false};
    // Plotter state code; 255 while the link is down. The transports (with
    // each state reply), the plot thread and the link-and-status thread.
    std::atomic<uint8_t> byLastStatus {255};
    // A plot thread exists. Set by the job start, cleared by the frame's
    // end-of-plot handler; while set, no job starts and only the plot thread
    // talks to the plotter.
    std::atomic<bool> pPlotThread {false};
    // Bands completed, from the last band query. Plot thread.
    std::atomic<int32_t> nBandsDone {0};
    // Geometry of the current job. Job start.
    std::atomic<int32_t> nBandCount {0};
    std::atomic<int32_t> nBandRows {0};
    // Last head position read (feed pulses, carriage pulses); bPosValid is
    // set with each reading and cleared by the display that showed it.
    // Link-and-status thread or plot thread, never both at once.
    std::atomic<int32_t> nPosX {0};
    std::atomic<int32_t> nPosY {0};
    std::atomic<bool> bPosValid {false};

    // Settings the worker threads act on, mirrored here by the front end at
    // start-up and whenever the user changes them (the settings record
    // itself belongs to the user-interface thread).
    std::atomic<bool> connectViaEth {false};  // ConnectViaEth: TCP, else USB
    std::atomic<int> language {0};            // Language: 0 Chinese texts, else English

    MachineParamsCell machine;
    // Panel commands for the plotter (codes 1-14, 35).
    CommandQueue commands;
};

} // namespace brontel
