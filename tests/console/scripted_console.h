// A console for tests: keys come from a script, sounds are recorded, and the
// screen can be photographed at chosen points of the script.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/console.h"
#include "platform/keys.h"

struct screen_snapshot {
    video_memory v;
    // The 25 rows as UTF-8 text (CP437 glyphs), trailing blanks kept.
    std::string row(int r) const;
    std::string text() const;  // rows joined by '\n'
    uint8_t attr(int r, int c) const { return v.attrs[r][c]; }
    uint8_t ch(int r, int c) const { return v.chars[r][c]; }
};

struct sound_event {
    enum kind_t { tone, bell } kind;
    int hz;
    int ticks;
    int keys_read_before;  // how many keys had been read when it sounded
};

// Thrown when the program waits for a key and the script has none left.
struct script_exhausted {
    std::string screen;
};

class scripted_console : public console {
public:
    explicit scripted_console(int mode = video_mode_colour80) : mode_(mode) {}

    // A key typed when the program waits for it.
    scripted_console& key(uint16_t k);
    scripted_console& keys(std::initializer_list<uint16_t> ks);
    // Plain text typed key by key with US scan codes.
    scripted_console& type(const char* text);
    // A key already waiting in the keyboard buffer (typed ahead).
    scripted_console& ahead(uint16_t k);
    // Photograph the screen when the program next waits for a key.
    scripted_console& snap();
    // What another program does while this one waits for its next key.
    scripted_console& meanwhile(std::function<void()> act);

    void present(const video_memory& v) override;
    uint16_t read_key() override;
    bool key_waiting() override;
    void tone(int hz, int ticks) override;
    void bell() override;
    int video_mode() override { return mode_; }

    std::vector<screen_snapshot> snapshots;
    std::vector<sound_event> sounds;
    int keys_read = 0;
    int presents = 0;
    bool script_done() const { return pos_ == script_.size(); }
    // The script as a DOS key feeder reads it: each key a 16-bit BIOS code,
    // FFFEh before a key typed ahead, FFFFh for a photograph. False when the
    // script has acts, which no other machine can replay, or a key with one
    // of those two codes.
    bool feeder_words(std::vector<uint16_t>& words) const;
    // The same script on a fresh console in another video mode.
    scripted_console replay(int mode) const;
    int tones() const;
    int bells() const;

private:
    struct entry {
        enum kind_t { typed, typed_ahead, photo, act } kind;
        uint16_t code;  // the key, or the index of the act
    };
    void take_snaps();
    std::vector<entry> script_;
    std::vector<std::function<void()>> acts_;
    size_t pos_ = 0;
    int mode_;
    video_memory last_{};
};

screen_snapshot snapshot_of(const video_memory& v);
