/*
 * Defines the one form_state object that all the setup code shares.
 */
#include "form_state.h"

form_state form;
