#pragma once
// The wait for the answer of a notice.
namespace rux {

// Returns the answer of the notice shown last (0 no answer or timed out, 1 OK,
// 2 cancel). As long as Hinweis().HinweisMeldung is 9 or more it shows the notice
// window and lets the message queue run, sleeping until the next event; then it takes
// the value as the answer and sets HinweisMeldung to 0.
//
// A notice replaced by a later one while the caller waits answers 0, and the later
// notice's state is left alone; so does a notice whose window went away unanswered.
//
// Waiting inside a running hit (a question of the match button the hit presses), the
// wait counts as one of the hit's queue runs (SchussWarteschlangenLauf): a hit arriving
// meanwhile is held back and processed after the running hit, exactly once.
int MeldungZeigen();

} // namespace rux
