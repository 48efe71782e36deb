#pragma once
// What a second start and the running copy say to each other over the
// hand-over socket. Small on purpose, and read as outside input: anyone who
// may reach the socket can send anything.
//
// 1. The second start sends its command line, one message:
//      length  4 bytes, big-endian: the bytes that follow, at most
//              HandOverMessageLimit
//      count   4 bytes, big-endian: how many arguments
//      then per argument:
//        size  4 bytes, big-endian, then that many bytes of UTF-8
//    Nothing may follow the last argument within the length.
// 2. The running copy answers one byte: HandOverTaken when it will open the
//    file (or has none to open); HandOverRefused when it cannot read the
//    file, followed by the reason (4 bytes, big-endian, its size, at most
//    HandOverReasonLimit, then that many bytes of UTF-8); or HandOverClosing
//    when it is ending (its exit questions are open), after which it acts on
//    nothing of this connection.
// 3. After HandOverTaken or HandOverRefused the second start sends
//    HandOverConfirmed and ends, with status 0 for "taken" only. Only then
//    does the running copy act on the message (opens the file, or names it
//    in its message box): a second start that gave up before the answer
//    came never has its file opened or named later.
// A message that breaks any rule above closes the connection unanswered.
#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// The largest message body: a command line is a path or two.
constexpr qsizetype HandOverMessageLimit = 64 * 1024;

// The largest reason a refusal carries.
constexpr qsizetype HandOverReasonLimit = 1024;

constexpr char HandOverTaken = 'T';
constexpr char HandOverRefused = 'R';
constexpr char HandOverClosing = 'C';
constexpr char HandOverConfirmed = 'K';

// The message for a command line; empty when it would exceed the limit.
QByteArray packHandOver(const QStringList& arguments);

enum class HandOverParse {
    Incomplete, // more bytes are needed
    Done,       // a whole, valid message: `arguments` and `used` are set
    Bad,        // breaks a rule: the connection is closed without an answer
};

// The reason after HandOverRefused: its size and UTF-8 bytes, cut to the limit.
QByteArray packReason(const QString& reason);
// Reads a reason at the start of `bytes`; Incomplete until all of it came.
HandOverParse parseReason(QByteArrayView bytes, QString& reason);

// Reads the message at the start of `bytes` (everything received so far).
// Never reads beyond `bytes` and never allocates more than the bytes hold.
HandOverParse parseHandOver(QByteArrayView bytes, QStringList& arguments, qsizetype& used);
