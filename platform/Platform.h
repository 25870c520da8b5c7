#pragma once

namespace platform {

class Clock;
class Paths;
class SecureStore;
class SecureRandom;

// Every facility of the desktop the program uses, built once in main() (or by a
// test) and handed to the objects that need them.
struct Platform
{
    Clock &clock;
    Paths &paths;
    SecureStore &secureStore;
    SecureRandom &secureRandom;
};

} // namespace platform
