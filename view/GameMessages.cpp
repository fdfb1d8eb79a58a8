/*
 * Builds one line of game message text from a numeric code and two player names. The code picks a
 * row of a constant table, which holds the text and the order the names go in. composeGameMessage
 * then copies the text into the caller's buffer, swapping each %s for the next name and cutting
 * off whatever does not fit.
 */
#include "view/GameMessages.h"

#include <cstring>

#include "sim/GameTypes.h"

namespace {

enum NameOrder { actorOnly, actorThenOther, otherThenActor };

struct MessageText {
    const char* text;
    NameOrder order;
};

// Row order is the message code less one, so rows cannot be moved: code 2 reads row 1, where the
// other player is named first.
const MessageText messageTexts[messageCodeCount] = {
    {"%s just turned %s into a chicken.", actorThenOther},
    {"%s was thoroughly \"clucked\" by %s.", otherThenActor},
    {"%s absorbed too much of %s's magic.", otherThenActor},
    {"That's one more kill for %s. One more death for %s.", actorThenOther},
    {"%s delivered death by polymorph to %s.", actorThenOther},
    {"%s took a flying leap.", actorOnly},
    {"%s disappeared into the void.", actorOnly},
    {"That SPLAT you heard was %s.", actorOnly},
    {"%s tried to see if he could fly.", actorOnly},
    {"%s plummeted to a self-inflicted death.", actorOnly},
    {"%s took the enemy flag.", actorOnly},
    {"%s dropped the enemy flag.", actorOnly},
    {"%s returned the team flag.", actorOnly},
    {"%s captured the enemy flag.", actorOnly},
    {"%s returned the enemy flag via suicide.", actorOnly},
    {"%s fell to %s's friendly fire.", otherThenActor},
    {"%s destroyed his buddy, %s.", actorThenOther},
    {"%s mistook %s for an enemy.", actorThenOther},
};

}  // namespace

bool composeGameMessage(int code, const char* actorName, const char* otherName, char* out, size_t size) {
    if (size == 0) return false;
    out[0] = '\0';
    if (code < 1 || code > messageCodeCount) return false;
    const MessageText& m = messageTexts[code - 1];
    const char* names[2] = {actorName, otherName};
    if (m.order == otherThenActor) {
        names[0] = otherName;
        names[1] = actorName;
    }
    int nextName = 0;
    size_t used = 0;
    auto put = [&](char c) {
        // Keeps one byte for the terminator: a size of 5 takes four characters, and later ones are
        // dropped.
        if (used + 1 < size) out[used++] = c;
    };
    for (const char* p = m.text; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's' && nextName < 2) {
            // A null name adds nothing but still uses up its place.
            for (const char* n = names[nextName++]; n != nullptr && *n != '\0'; ++n) put(*n);
            ++p;
        } else {
            put(*p);
        }
    }
    out[used] = '\0';
    return true;
}
