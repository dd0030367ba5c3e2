/*
 * Fills a row of three star images from a number given directly or read from the saved career or
 * fun-mode records; both lookups end in ShowStars, so its range check covers them too.
 */
#include "career/StarCont.h"

#include "core/PlayerPrefsManager.h"

namespace nr {

void StarCont::Reflect(TypeBuilder<StarCont>& t) {
    t.Field("starFull", &StarCont::starFull);
    t.Field("starEmpty", &StarCont::starEmpty);
    t.Field("star1Image", &StarCont::star1Image);
    t.Field("star2Image", &StarCont::star2Image);
    t.Field("star3Image", &StarCont::star3Image);
    t.Method("ShowStars", &StarCont::ShowStars);
    t.Method("Initiate", &StarCont::Initiate);
    t.Method("InitiateFunMode", &StarCont::InitiateFunMode);
}

void StarCont::ShowStars(int number) {
    if (number < 0 || number > 3) return;
    Image* images[] = {star1Image, star2Image, star3Image};
    // Every image set is written, full or empty, so a reused row drops stars left from a higher
    // number.
    for (int i = 0; i < 3; ++i)
        if (images[i]) images[i]->sprite = i < number ? starFull : starEmpty;
}

void StarCont::Initiate(int number) { ShowStars(PlayerPrefsManager::GetLevelStars(number)); }

void StarCont::InitiateFunMode(int number) { ShowStars(PlayerPrefsManager::GetFunModeLevelStars(number)); }

}  // namespace nr
