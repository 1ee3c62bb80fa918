// GameSound: the gameplay's sounds and the vibration, through the sound manager when the game
// has one; silent otherwise. The names played are also kept (newest last) for the state dump
// and the tests, since headless runs hear nothing.
#pragma once
#include <string>
#include <vector>

namespace game {

class GameSound {
public:
    static void playSound(const std::string& name);
    static void PlayVibration();
    static const std::vector<std::string>& played();
    static int vibrations();
};

}  // namespace game
