/*
 * Plays a script of keys, photographs and callbacks to the program as its console: the builder
 * calls append entries to script_, and read_key walks them with pos_, running every photograph and
 * act that stands before the next key, while present keeps the last frame that those photographs
 * copy. Each sound is recorded with how many keys had been read, so that a test can place it.
 */
#include "scripted_console.h"
#include "platform/cp437.h"
#include "platform/keys.h"

std::string screen_snapshot::row(int r) const
{
    std::string s;
    char buf[4];
    for (int c = 0; c < screen_cols; c++)
        s.append(buf, static_cast<size_t>(cp437_utf8(v.chars[r][c], buf)));
    return s;
}

std::string screen_snapshot::text() const
{
    std::string s;
    for (int r = 0; r < screen_rows; r++) {
        if (r)
            s += '\n';
        s += row(r);
    }
    return s;
}

screen_snapshot snapshot_of(const video_memory& v)
{
    screen_snapshot s;
    s.v = v;
    return s;
}

scripted_console& scripted_console::key(uint16_t k)
{
    script_.push_back({entry::typed, k});
    return *this;
}

scripted_console& scripted_console::keys(std::initializer_list<uint16_t> ks)
{
    for (uint16_t k : ks)
        key(k);
    return *this;
}

scripted_console& scripted_console::type(const char* text)
{
    for (const char* p = text; *p; p++)
        key(ascii_key(*p));
    return *this;
}

scripted_console& scripted_console::ahead(uint16_t k)
{
    script_.push_back({entry::typed_ahead, k});
    return *this;
}

scripted_console& scripted_console::snap()
{
    script_.push_back({entry::photo, 0});
    return *this;
}

scripted_console& scripted_console::meanwhile(std::function<void()> act)
{
    // The entry holds the act's index in acts_, the function itself being kept beside the script.
    script_.push_back({entry::act, static_cast<uint16_t>(acts_.size())});
    acts_.push_back(std::move(act));
    return *this;
}

bool scripted_console::feeder_words(std::vector<uint16_t>& words) const
{
    words.clear();
    for (const entry& e : script_) {
        // No BIOS gives these codes, and the feeder keeps them for itself.
        if ((e.kind == entry::typed || e.kind == entry::typed_ahead) && e.code >= 0xFFFE)
            return false;
        // An act is a host callback, so any act fails the whole conversion; words then holds what
        // came before it.
        switch (e.kind) {
        case entry::act:
            return false;
        case entry::photo:
            words.push_back(0xFFFF);
            break;
        case entry::typed_ahead:
            words.push_back(0xFFFE);
            words.push_back(e.code);
            break;
        case entry::typed:
            words.push_back(e.code);
            break;
        }
    }
    return true;
}

scripted_console scripted_console::replay(int mode) const
{
    scripted_console c(mode);
    c.script_ = script_;
    // The acts are copied with the script, so each act runs again on the replay's console, with
    // whatever it captured.
    c.acts_ = acts_;
    return c;
}

void scripted_console::present(const video_memory& v)
{
    last_ = v;
    presents++;
}

void scripted_console::take_snaps()
{
    // Only entries before the next key run, in script order; a snap after the last key is
    // therefore taken by the read_key that then throws.
    while (pos_ < script_.size() && (script_[pos_].kind == entry::photo || script_[pos_].kind == entry::act)) {
        const entry& e = script_[pos_++];
        if (e.kind == entry::photo)
            snapshots.push_back(snapshot_of(last_));
        else
            acts_[e.code]();
    }
}

uint16_t scripted_console::read_key()
{
    take_snaps();
    if (pos_ == script_.size())
        throw script_exhausted{snapshot_of(last_).text()};
    // Typed and typed-ahead entries both give their code here; they differ only in what
    // key_waiting reports.
    uint16_t k = script_[pos_++].code;
    keys_read++;
    return k;
}

bool scripted_console::key_waiting()
{
    // Only a typed-ahead entry at the head counts as waiting, so a plain key is seen only by a
    // program that blocks for it.
    return pos_ < script_.size() && script_[pos_].kind == entry::typed_ahead;
}

void scripted_console::tone(int hz, int ticks)
{
    sounds.push_back({sound_event::tone, hz, ticks, keys_read});
}

void scripted_console::bell()
{
    sounds.push_back({sound_event::bell, 0, 0, keys_read});
}

int scripted_console::tones() const
{
    int n = 0;
    for (const sound_event& s : sounds)
        n += s.kind == sound_event::tone;
    return n;
}

int scripted_console::bells() const
{
    int n = 0;
    for (const sound_event& s : sounds)
        n += s.kind == sound_event::bell;
    return n;
}
