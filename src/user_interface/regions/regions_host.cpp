/** @file The region screen a strategy row opens by default. */
#include "user_interface/regions/regions_host.h"

#include "user_interface/regions/constituency_form.h"

void TRegionsHost::OpenRegion(QWidget* owner, TPoliticalUnit* parent, TPoliticalUnit* region,
                              const std::vector<TPoliticalUnit*>* walk)
{
    TConstituencyForm screen(owner, *this);
    screen.parentRegion = parent;
    screen.region = region;
    screen.givenRegionList = walk;
    screen.ShowModal();
}
