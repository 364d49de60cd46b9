// The console that the game reads and writes through: every read goes through readChar or
// readNumberIn and every write through say, so that end of input, text that is no number,
// and a read or write that fails are handled in one place. A read returns false when the
// console has closed: the input has ended, or a read or write has failed. The program then
// writes nothing more.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "host.h"
#include "platform.h"

// What a read asks the user for, as the platform hears it with the read; a move and its
// judgement, as the host is told them.
using platform::Ask;
using host::Move;
using host::Verdict;

// Puts the console on descriptors in and out, with empty buffers and nothing seen yet.
void startConsole(int in, int out);

// The size of each of the console's buffers, input and output: output goes out when it is
// full, or before the program reads more input.
constexpr std::size_t consoleBufferSize = std::size_t{64} * 1024;

// The longest message that say writes: it finds room for all of it at once in the output
// buffer. The longest of the dialogue, the menu, is under a quarter of it.
constexpr std::size_t longestMessage = 4096;
static_assert(consoleBufferSize >= longestMessage, "a message must fit the output buffer");

// say's machinery, its private part: nothing but say uses it.
namespace sayPrivate {

// Room for at most most bytes (no more than longestMessage) at the end of the output: where
// they go. Output already buffered is delivered first when the room is short.
char* reserveOutput(std::size_t most);

// Ends the output at end, within the room that reserveOutput gave.
void commitOutput(char* end);

// Stops the program with a diagnostic: a message of most bytes is longer than say allows.
// Only a text of the program's own, grown past longestMessage, could get here.
[[noreturn]] void messageTooLong(std::size_t most);

// Whether a piece's length is known from its type: a text literal's or an int's.
template <typename Piece>
constexpr bool isFixed()
{
    return std::is_same_v<Piece, int> || std::is_array_v<Piece>;
}

// The most bytes that a piece of known length takes: a text literal its length, an int at
// most 11 ("-2147483648"); 0 for a text chosen at run time.
template <typename Piece>
constexpr std::size_t fixedBytes()
{
    if constexpr (std::is_same_v<Piece, int>)
        return 11;
    else if constexpr (std::is_array_v<Piece>)
        return std::extent_v<Piece> - 1;
    else
        return 0;
}

// The bytes that a text chosen at run time takes (C string or string view); 0 for the
// others, which fixedBytes counts.
template <typename Piece>
std::size_t runTimeBytes(const Piece& piece)
{
    if constexpr (isFixed<Piece>())
        return 0;
    else
        return std::string_view(piece).size();
}

// Copies a piece to at, which has room for it: one past its last byte.
template <typename Piece>
char* put(char* at, const Piece& piece)
{
    if constexpr (std::is_same_v<Piece, int>) {
        return std::to_chars(at, at + fixedBytes<Piece>(), piece).ptr;
    } else if constexpr (std::is_array_v<Piece>) {
        std::memcpy(at, piece, fixedBytes<Piece>());
        return at + fixedBytes<Piece>();
    } else {
        const std::string_view text(piece);
        std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }
}

}  // namespace sayPrivate

// Writes one message of the dialogue: its texts (literals, C strings or string views) and
// int values in order. The room for the whole message is found once, so that each piece is
// a plain copy. A message of literals and ints is proved to fit when it is compiled; one
// with a text chosen at run time is checked as it is written.
template <typename... Pieces>
void say(const Pieces&... pieces)
{
    using namespace sayPrivate;
    constexpr std::size_t fixed = (fixedBytes<Pieces>() + ...);
    static_assert(fixed <= longestMessage, "a message of the dialogue is longer than say allows");
    std::size_t most = fixed;
    if constexpr (!(isFixed<Pieces>() && ...)) {
        most += (runTimeBytes(pieces) + ...);
        if (most > longestMessage)
            messageTooLong(most);
    }
    char* at = reserveOutput(most);
    ((at = put(at, pieces)), ...);
    commitOutput(at);
}

// Reads the next character that is not white space, for asking; the rest of the line stays
// for later.
bool readChar(char& c, Ask asking);

// Reads a whole number into value, for asking, until one from low to high arrives. Text
// that is no number in the range of int reads as 0, after the rest of its line is dropped.
// Each refusal writes NL + comment + NL + "Try it again, please." + NL + NL + prompt; the
// first prompt is the caller's to write.
bool readNumberIn(int& value, int low, int high, const char* prompt, const char* comment,
                  Ask asking);

// Tells the host the setting that the menu written next shows, with the most that the
// first move of its game may take; its lines of the setting begin settingLinesFrom bytes
// into the menu.
void tellSetting(std::size_t settingLinesFrom, int numCoins, int maxTake, int firstMostTaken,
                 char endGame, char firstPlayer);

// Tells the host the position of a game: the coins before the move written next, or 0
// after the last coin; the game's maximum as set; the most that a move may take from these
// coins (0 after the last); its end-game rule.
void tellPosition(int coinsLeft, int maxTake, int mostTaken, char endGame);

// Tells the host the coins that the computer proposes to take in the offer written next.
void tellProposal(int coins);

// Tells the host a move that has been made, before the dialogue reports it.
void tellMove(const Move& move);

// Tells the host the user's entry tried, and the best move it is not, before the coach
// offers to take it back.
void tellTakeBackOffer(int tried, int best);

// Tells the host how the game that is closing came out for the user.
void tellResult(bool userWon);

// Whether a read has found the console closed, or output has failed.
bool consoleClosed();

// Delivers all output, reports a failed read or write on standard error, and returns the
// exit status: 0, or 1 when a read or a write failed.
int finishConsole();
