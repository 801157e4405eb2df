// keeps a layer library valid while it has no folders yet
