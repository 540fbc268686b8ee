#pragma once
// Where a match stands: waiting for a start, counting down a serve, in play, or over.
enum class MatchPhase { Ready = 0, Serving = 1, Playing = 2, Finished = 3 };
