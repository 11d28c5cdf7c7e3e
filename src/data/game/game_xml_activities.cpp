/** @file The game object's services for the campaign activities: story numbers and the news history. */
#include "data/activities/news.h"
#include "data/game/game_xml.h"

#include "platform/conversions.h"

std::unique_ptr<TNewsStory> TGameXml::CreateNewsStory()
{
    return std::make_unique<TNewsStory>(IntToStr(nextStoryNumber++));
}

TNewsBox* TGameXml::GetNewsBox(int index) const
{
    if (index < 0 || index >= GetNewsBoxCount()) return nullptr;
    return newsHistory[static_cast<std::size_t>(index)].get();
}
